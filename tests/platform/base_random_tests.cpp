/*
 * Pins down the shared random source: seedRandom turns a 64-bit seed into a state, each randomInt
 * or randomReal call advances that state exactly once, and randomState exposes it. The tests fix
 * the step sequence, the exact mapping from state to range, the results at the lowest and highest
 * states, and that many draws stay inside their bounds and reach every value.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Seeds that make the next step land on the extreme states 1 and 2^31-2.
constexpr int64_t kSeedBeforeStateOne = 1899818559;
// From this seed a single step reaches the state 2^31-2, the largest the 2^31-1 modulus allows.
constexpr int64_t kSeedBeforeTopState = 247665088;

// The expected states are consistent with multiplying by 48271 modulo 2^31-1: seed 1 steps to
// 48271, and 48271² = 2330089441 reduces to 2330089441 - 2147483647 = 182605794.
TEST(RandomSource, StepsFollowTheKnownVectors) {
    struct Case {
        int64_t seed;
        uint32_t states[3];
    } cases[] = {
        {1, {48271, 182605794, 1291394886}},
        {4660, {224942860, 539475828, 650989866}},
        {0, {224942860, 539475828, 650989866}},          // 0 becomes 4660
        {2147483647, {224942860, 539475828, 650989866}}, // so does the modulus
        {-1, {224942860, 539475828, 650989866}},         // low 31 bits: the modulus
        {(int64_t(1) << 31) + 1, {48271, 182605794, 1291394886}},
    };
    // Seed (2^31)+1 keeps only its low 31 bits, which equal 1, so it repeats seed 1's sequence.
    for (const Case& c : cases) {
        seedRandom(c.seed);
        for (uint32_t expected : c.states) {
            randomInt(0, 0); // every call steps exactly once, even an empty range
            EXPECT_EQ(randomState(), expected) << "seed " << c.seed;
        }
    }
    // Equal bounds still cost a step, so callers cannot skip a draw by passing an empty range.
    seedRandom(1);
    randomReal(3.0f, 3.0f);
    EXPECT_EQ(randomState(), 48271u) << "randomReal steps once too";
}

// The exact values guard the state-to-range mapping, so any change to the formula fails here.
// After seed 1 the first state, 48271, is a tiny fraction of the modulus, so the first draw lands
// on the lower bound 1.
TEST(RandomSource, RangeMappingIsFrozen) {
    seedRandom(1);
    EXPECT_EQ(randomInt(1, 100), 1);
    EXPECT_EQ(randomInt(-5, 5), -5);
    EXPECT_EQ(randomInt(0, 1000000), 601353);
    // Reversed bounds are accepted. The full int32 span on the next line checks that the span does
    // not overflow.
    EXPECT_EQ(randomInt(7, 3), 7);
    EXPECT_EQ(randomInt(INT32_MIN, INT32_MAX), 2009854435);

    seedRandom(4660);
    EXPECT_EQ(randomReal(0.0f, 400.0f), 41.89887237548828f);
    EXPECT_EQ(randomReal(-1.0f, 1.0f), -0.49757397174835205f);
    // Reversed real bounds give a result between 0.5 and 10.
    EXPECT_EQ(randomReal(10.0f, 0.5f), 3.3798375129699707f);
    EXPECT_EQ(randomReal(-2.5f, -2.5f), -2.5f);
}

// State 1 gives the lowest result of either range. State 2^31-2 gives the highest, and that result
// must stay below an exclusive real upper bound.
TEST(RandomSource, BoundsHoldAtTheExtremeStates) {
    seedRandom(kSeedBeforeStateOne);
    EXPECT_EQ(randomReal(0.0f, 400.0f), 0.0f);
    seedRandom(kSeedBeforeStateOne);
    // With reversed bounds the draw still returns the smaller one, -4.
    EXPECT_EQ(randomInt(9, -4), -4);

    // The top state is just below 1; in single precision lo + (hi-lo)*r would
    // round up to the upper bound.
    seedRandom(kSeedBeforeTopState);
    float top = randomReal(0.0f, 400.0f);
    EXPECT_LT(top, 400.0f);
    EXPECT_EQ(top, std::nextafter(400.0f, 0.0f));
    EXPECT_EQ(std::trunc(top), 399.0f);
    seedRandom(kSeedBeforeTopState);
    EXPECT_EQ(randomReal(400.0f, 0.0f), top) << "either order";
    seedRandom(kSeedBeforeTopState);
    EXPECT_EQ(randomInt(-4, 9), 9);
}

// With 2000 draws over 7 values each count should be near 285, so a floor of 200 catches a value
// that is missing or strongly skewed.
TEST(RandomSource, DrawsCoverTheWholeRangeAndNothingElse) {
    seedRandom(12345);
    int seen[7] = {};
    for (int i = 0; i < 2000; ++i) {
        int32_t v = randomInt(3, -3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        ++seen[v + 3];
        float f = randomReal(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LT(f, 2.0f);
    }
    for (int count : seen)
        EXPECT_GT(count, 200);
}

} // namespace
