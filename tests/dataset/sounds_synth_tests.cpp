// The synthesiser's loop handling and level control.
#include "tools/sounds/synth.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sounds;

namespace {

// Returns the largest absolute sample in the half-open range [from, to); an empty range gives 0,
// since the maximum starts there.
float peakOf(const std::vector<float>& v, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t i = from; i < to; ++i)
        m = std::max(m, std::fabs(v[i]));
    return m;
}

} // namespace

TEST(Synth, LoopVoicesWrapAndOneShotsAreCut) {
    for (bool loop : {true, false}) {
        Sound s(1.0);
        s.loop = loop;
        addVoice(s, 0.9, 0.3, 0, [](double) { return 1.0; });
        // tenth is a tenth of the sound's frames, so with the 1.0 s sound the voice's part inside
        // the sound is the last tenth and the overrun covers the first two tenths.
        const std::size_t n = s.frames(), tenth = n / 10;
        EXPECT_GT(peakOf(s.left, n - tenth + 10, n), 0.5f);
        // The 0.2 s past the end land on the start of a loop only.
        EXPECT_EQ(peakOf(s.left, 0, tenth) > 0.5f, loop);
        // The 10-frame margins keep the voice's edges out of the span that must be silent.
        EXPECT_EQ(peakOf(s.left, 2 * tenth + 10, n - tenth - 10), 0.0f);
    }
}

TEST(Synth, LoopReverbTailRunsIntoTheStart) {
    for (bool loop : {true, false}) {
        Sound s(1.0);
        s.loop = loop;
        // A single impulse 100 frames before the end, in both channels, leaves nearly the whole
        // reverb tail past the end of the sound.
        s.left[s.frames() - 100] = s.right[s.frames() - 100] = 1.0f;
        reverb(s, 0.5f, 0.8f);
        EXPECT_EQ(peakOf(s.left, 0, s.frames() / 4) > 1e-4f, loop);
    }
}

TEST(Synth, RmsNormalisingMeetsTheLevelAndTheCeiling) {
    Sound s(0.5);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        // Every 5000th sample is 20 times louder, so scaling to the target RMS alone would push
        // those spikes over the 0.8 ceiling.
        s.left[i] = float(std::sin(i * 0.05)) * (i % 5000 == 0 ? 20.0f : 1.0f);
        s.right[i] = 0.5f * s.left[i];
    }
    normaliseRms(s, 0.1f, 0.5f, 0.8f);
    double sum = 0;
    for (std::size_t i = 0; i < s.frames(); ++i)
        sum += s.left[i] * s.left[i] + s.right[i] * s.right[i];
    // Both channels are measured as one signal: the sum of squares is divided by twice the frame
    // count.
    EXPECT_NEAR(std::sqrt(sum / (2.0 * s.frames())), 0.1, 0.002);
    EXPECT_LE(std::max(peakOf(s.left, 0, s.frames()), peakOf(s.right, 0, s.frames())), 0.8f);
}

TEST(Synth, NoiseIsSeededAndInRange) {
    Noise a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 1.0f);
        // One differing draw out of the 1000 is enough; the EXPECT_EQ above checks that equal
        // seeds give equal streams.
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}
