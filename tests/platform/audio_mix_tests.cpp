// The mixed output: gains, pan law, loops, rate conversion, clipping, voices.
#include "audio_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The mixer is driven as a 48 kHz device would drive it.
class MixTest : public AudioTest {
  protected:
    // The device must be set before the first audio call; at 48 kHz it matches every clip made by
    // level(), so no rate conversion runs.
    void SetUp() override {
        AudioTest::SetUp();
        backend.hasDevice = true;
        backend.deviceRate = 48000;
    }
    // A constant level of `value` (16-bit units) for `frames` frames at 48 kHz.
    SoundClip level(int value, int frames = 4800, int flags = 0) {
        // Each level gets its own file name, so clips of different levels never share one file.
        return clipFrom("level" + std::to_string(value) + ".wav",
                        makeWav(48000, 1, 16, std::vector<int>(frames, value)), flags);
    }
};

// The expected left and right output for one volume and pan on a clip of constant 0.5.
struct GainCase {
    float volume;
    float pan;
    float left;
    float right;
};

// The gains are volume × min(1, 1 − pan) on the left and volume × min(1, 1 + pan) on the right.
// For volume 1 and pan 0.5, the left is 0.5 × 0.5 = 0.25 and the right is 0.5 × 1 = 0.5.
TEST_F(MixTest, VolumeAndPanFollowTheBalanceLaw) {
    const GainCase cases[] = {
        {1.0f, 0.0f, 0.5f, 0.5f},
        {0.5f, 0.0f, 0.25f, 0.25f},
        {1.0f, -1.0f, 0.5f, 0.0f},
        {1.0f, 1.0f, 0.0f, 0.5f},
        {1.0f, 0.5f, 0.25f, 0.5f},
        {0.8f, -0.4352f, 0.4f, 0.4f * (1 - 0.4352f)},
        {2.0f, 0.0f, 0.5f, 0.5f},  // volume limited to 1
        {-0.5f, 0.0f, 0.0f, 0.0f}, // and to 0
        {1.0f, -3.0f, 0.5f, 0.0f}, // pan limited to -1
        // One ramp step of the music is still heard as a change.
        {5.0f / 280, 0.0f, 0.5f * 5 / 280, 0.5f * 5 / 280},
        {10.0f / 280, 0.0f, 0.5f * 10 / 280, 0.5f * 10 / 280},
    };
    SoundClip clip = level(16384); // 0.5
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan " << c.pan);
        AudioChannel ch = playSoundOnChannel(clip);
        setVolumeOnChannel(ch, c.volume);
        setPanOnChannel(ch, c.pan);
        std::vector<float> out = mix(16);
        // Indices 30 and 31 are the left and right of frame 15, the last of the 16 mixed.
        EXPECT_NEAR(out[30], c.left, 1e-6);
        EXPECT_NEAR(out[31], c.right, 1e-6);
        // Stopping each case's channel keeps it out of the next case's sum.
        stopAudioChannel(ch);
    }
}

// Clips are held as 16-bit samples: samples that fall between two steps mix
// to what the exact values would give, off by at most half a step.
TEST_F(MixTest, SixteenBitClipsMixLikeTheirExactSamplesWithinHalfAStep) {
    // (Above the highest step, 32767/32768, a sample is held at that step.)
    const float values[] = {0.123456f, -0.987654f, 1 / 3.0f, -1e-5f, 0.99996f, -0.5f + 1e-6f};
    // The float samples lie between 16-bit steps, so the clip holds them rounded.
    SoundClip clip =
        clipFrom("between.wav", makeFloatWav(48000, {std::begin(values), std::end(values)}));
    ASSERT_TRUE(clip);
    const struct {
        float volume, pan;
    } cases[] = {{1.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, -1.0f}, {1.0f, 0.75f}, {0.3f, -0.2f}};
    // Half a step at full scale; it is scaled by each side's gain, plus 1e-7 for float rounding.
    const double halfStep = 0.5 / 32768;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan " << c.pan);
        AudioChannel ch = playSoundOnChannel(clip);
        setVolumeOnChannel(ch, c.volume);
        setPanOnChannel(ch, c.pan);
        const std::vector<float> out = mix(static_cast<int>(std::size(values)));
        const float gainL = c.volume * std::min(1.0f, 1.0f - c.pan);
        const float gainR = c.volume * std::min(1.0f, 1.0f + c.pan);
        for (size_t i = 0; i < std::size(values); ++i) {
            EXPECT_NEAR(out[i * 2], values[i] * gainL, halfStep * gainL + 1e-7) << "frame " << i;
            EXPECT_NEAR(out[i * 2 + 1], values[i] * gainR, halfStep * gainR + 1e-7)
                << "frame " << i;
        }
        stopAudioChannel(ch);
    }
}

TEST_F(MixTest, StereoSidesStaySeparate) {
    // The samples interleave as left, right per frame: 8192/32768 = 0.25 and −16384/32768 = −0.5.
    SoundClip clip = clipFrom("stereo.wav", makeWav(48000, 2, 16, {8192, -16384, 8192, -16384}));
    playSoundOnChannel(clip);
    std::vector<float> out = mix(2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
}

// Two voices at 0.8 sum to 1.6, which must come out as 1.0.
TEST_F(MixTest, SumIsClippedToFullScale) {
    SoundClip up = level(26214);    // 0.8
    SoundClip down = level(-26214); // -0.8
    playSoundOnChannel(up);
    playSoundOnChannel(up);
    EXPECT_FLOAT_EQ(mix(4)[0], 1.0f);
    // Shutting down drops the rising pair, so only the falling pair sounds next.
    audio_core_shutdown();
    playSoundOnChannel(down);
    playSoundOnChannel(down);
    EXPECT_FLOAT_EQ(mix(4)[0], -1.0f);
}

// The ramp holds 100, 200 … 10000, with no zero in it, so a silent frame at the loop's seam would
// show.
TEST_F(MixTest, LoopRestartsAtTheFirstSampleWithoutAGap) {
    std::vector<int> ramp;
    for (int i = 0; i < 100; ++i)
        ramp.push_back((i + 1) * 100);
    SoundClip clip = clipFrom("ramp.wav", makeWav(48000, 1, 16, ramp), kSoundLoop);
    AudioChannel ch = playSoundOnChannel(clip);
    // Buffers that do not divide the loop length.
    std::vector<float> all;
    // The buffer sizes total 1000 frames, which is ten passes of the loop.
    for (int n : {37, 250, 13, 700}) {
        std::vector<float> out = mix(n);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (size_t i = 0; i < all.size() / 2; ++i)
        ASSERT_FLOAT_EQ(all[i * 2], ramp[i % 100] / 32768.0f) << "frame " << i;
    EXPECT_TRUE(isChannelPlaying(ch));
}

// After 99 of its 100 frames one frame is left: out[0] is that frame, and out[2] (the next frame's
// left) is silence.
TEST_F(MixTest, ClipEndsAfterItsLastFrame) {
    SoundClip clip = level(16384, 100);
    AudioChannel ch = playSoundOnChannel(clip);
    std::vector<float> out = mix(99);
    EXPECT_TRUE(isChannelPlaying(ch));
    out = mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    EXPECT_FALSE(isChannelPlaying(ch));
}

// The 2400 frames at 24 kHz become 4800 at 48 kHz. Output frame i falls at source frame i/2, whose
// value is i × 5. Frame 101, for example, lies halfway between 500 and 510, giving 505.
TEST_F(MixTest, ClipsAreConvertedToTheDeviceRate) {
    // 0.1 s at 24 kHz: a ramp that the conversion fills in between.
    std::vector<int> ramp;
    for (int i = 0; i < 2400; ++i)
        ramp.push_back(i * 10);
    SoundClip clip = clipFrom("slow.wav", makeWav(24000, 1, 16, ramp));
    AudioChannel ch = playSoundOnChannel(clip);
    // 4790 frames is ten short of the end, so the channel still plays; 20 more frames run past it.
    std::vector<float> out = mix(4790);
    EXPECT_TRUE(isChannelPlaying(ch));
    for (int i = 100; i < 110; ++i)
        EXPECT_NEAR(out[i * 2], i * 5 / 32768.0f, 1e-6) << "frame " << i;
    mix(20);
    EXPECT_FALSE(isChannelPlaying(ch));
}

// Two frames play 1000 and 2000. The paused frames do not advance the channel, so resuming gives
// the third sample, 3000.
TEST_F(MixTest, PausedChannelIsSilentAndKeepsItsPlace) {
    std::vector<int> ramp = {1000, 2000, 3000, 4000};
    SoundClip clip = clipFrom("four.wav", makeWav(48000, 1, 16, ramp));
    AudioChannel ch = playSoundOnChannel(clip);
    mix(2);
    pauseAudioChannel(ch);
    EXPECT_FLOAT_EQ(mix(3)[0], 0.0f);
    resumeAudioChannel(ch);
    EXPECT_FLOAT_EQ(mix(1)[0], 3000 / 32768.0f);
}

// Cueing returns the channel to frame 0 and keeps it still until it is resumed, so the three
// frames mixed meanwhile do not move it.
TEST_F(MixTest, CuedChannelStartsAtItsFirstFrame) {
    std::vector<int> ramp = {1000, 2000, 3000, 4000};
    SoundClip clip = clipFrom("four.wav", makeWav(48000, 1, 16, ramp));
    AudioChannel ch = playSoundOnChannel(clip);
    mix(3);
    cueSoundOnChannel(clip, ch);
    mix(3);
    resumeAudioChannel(ch);
    EXPECT_FLOAT_EQ(mix(1)[0], 1000 / 32768.0f);
}

// 64 × 328/32768 ≈ 0.64, which stays under full scale, so the sum is not clipped.
TEST_F(MixTest, SixtyFourVoicesSoundTogether) {
    SoundClip clip = level(328); // about 0.01
    std::vector<AudioChannel> channels;
    for (int i = 0; i < 64; ++i)
        channels.push_back(playSoundOnChannel(clip));
    EXPECT_NEAR(mix(1)[0], 64 * 328 / 32768.0f, 1e-5);
    for (const auto& ch : channels)
        EXPECT_TRUE(isChannelPlaying(ch));
}

// Resetting the handle must not take the clip away from a channel that is playing it.
TEST_F(MixTest, DroppedHandleKeepsSounding) {
    SoundClip clip = level(16384);
    playSoundOnChannel(clip);
    clip.reset();
    EXPECT_FLOAT_EQ(mix(1)[0], 0.5f);
}

// The channel is stopped before any mix, so not one of its frames sounds.
TEST_F(MixTest, StoppedChannelFallsSilent) {
    SoundClip clip = level(16384);
    AudioChannel ch = playSoundOnChannel(clip);
    stopAudioChannel(ch);
    EXPECT_FLOAT_EQ(mix(1)[0], 0.0f);
}

} // namespace
