// The one random generator: Park-Miller with multiplier 48271.
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kModulus = 2147483647u; // 2^31 - 1
constexpr uint32_t kMultiplier = 48271u;
constexpr uint32_t kFallbackSeed = 4660u;

// The generator's state, 1 .. 2^31-2.
uint32_t gRandomState = kFallbackSeed;

// Steps once and gives the new state mapped into [0, 1).
double nextUnit() {
    gRandomState = static_cast<uint32_t>(uint64_t(gRandomState) * kMultiplier % kModulus);
    return (gRandomState - 1) / double(kModulus - 1);
}

} // namespace

void seedRandom(int64_t seed) {
    uint32_t s = static_cast<uint32_t>(seed & 0x7FFFFFFF);
    gRandomState = (s == 0 || s == kModulus) ? kFallbackSeed : s;
}

float randomReal(float a, float b) {
    double r = nextUnit();
    float lo = std::min(a, b), hi = std::max(a, b);
    if (!(lo < hi)) return lo;
    float v = static_cast<float>(lo + (double(hi) - lo) * r);
    // Rounding to single precision must not reach the upper bound.
    return std::clamp(v, lo, std::nextafter(hi, lo));
}

int32_t randomInt(int32_t a, int32_t b) {
    double r = nextUnit();
    int64_t lo = std::min(a, b), hi = std::max(a, b);
    int64_t v = lo + static_cast<int64_t>(std::floor(r * double(hi - lo + 1)));
    return static_cast<int32_t>(std::min(v, hi));
}

uint32_t randomState() {
    return gRandomState;
}
