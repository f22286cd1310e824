// Loading clips: WAV formats, Ogg Vorbis decoded whole or while playing, and
// files that give nothing.
#include "audio_fixtures.h"

#include "platform/core/audio/clip_prefetch.h"
#include "platform/core/audio/sound_clip.h"
#include "platform/sound_prefetch.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr float kPi = 3.14159265f;

// Root mean square of one side (0 left, 1 right) over frames [from, from + n).
float rms(const std::vector<float>& frames, int side, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n; ++i)
        sum += frames[i * 2 + side] * frames[i * 2 + side];
    return static_cast<float>(std::sqrt(sum / n));
}
// A decoded clip's samples at full scale, as the mixer adds them.
std::vector<float> clipFloats(const SoundClip& clip) {
    std::vector<float> out(clip->samples.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = clip->sample(i);
    return out;
}

float rmsLeft(const std::vector<float>& f, size_t from, size_t n) {
    return rms(f, 0, from, n);
}
float rmsRight(const std::vector<float>& f, size_t from, size_t n) {
    return rms(f, 1, from, n);
}

std::string sineOgg(int rate, int channels, float seconds, int onlyChannel = -1) {
    return makeOgg(rate, channels, static_cast<int>(seconds * rate), [=](int c, int i) {
        if (onlyChannel >= 0 && c != onlyChannel) return 0.0f;
        return 0.5f * std::sin(2 * kPi * 300.0f * i / rate);
    });
}

// The mixer runs at 44.1 kHz (the null sink) in these tests.
using DecodeTest = AudioTest;

struct WavCase {
    const char* name;
    int channels;
    int bits;
    std::vector<int> samples;
    std::vector<float> frames;
};

TEST_F(DecodeTest, WavPcmFormats) {
    const WavCase cases[] = {
        {"8-bit mono", 1, 8, {0, 128, 255}, {-1, -1, 0, 0, 127 / 128.0f, 127 / 128.0f}},
        {"8-bit stereo", 2, 8, {64, 192}, {-0.5f, 0.5f}},
        {"16-bit mono",
         1,
         16,
         {0x8000, 0, 0x7FFF},
         {-1, -1, 0, 0, 32767 / 32768.0f, 32767 / 32768.0f}},
        {"16-bit stereo", 2, 16, {16384, 0xC000}, {0.5f, -0.5f}},
        {"24-bit mono", 1, 24, {0x400000}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundClip clip = clipFrom("pcm.wav", makeWav(44100, c.channels, c.bits, c.samples));
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->streamed());
        ASSERT_EQ(clip->samples.size(), c.frames.size());
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_FLOAT_EQ(clip->sample(i), c.frames[i]);
    }
}

// Float samples read as they stand up to full scale; beyond it they stop
// there, and NaN (which would pass every later limit) is silence.
TEST_F(DecodeTest, WavFloatSamplesStayWithinFullScale) {
    const float values[] = {0.5f, -0.25f, std::nanf(""), INFINITY, -2.0f, 1e30f};
    SoundClip clip =
        clipFrom("float.wav", makeFloatWav(44100, {std::begin(values), std::end(values)}));
    ASSERT_TRUE(clip);
    // Positive full scale is kept as the highest 16-bit step.
    const float top = 32767 / 32768.0f;
    const float want[] = {0.5f, -0.25f, 0.0f, top, -1.0f, top};
    ASSERT_EQ(clip->samples.size(), 2 * std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_FLOAT_EQ(clip->sample(2 * i), want[i]) << i;
        EXPECT_FLOAT_EQ(clip->sample(2 * i + 1), want[i]) << i;
    }
}

TEST_F(DecodeTest, WavChunksAreWalkedAndAShortDataChunkIsCut) {
    std::string wav = makeWav(44100, 1, 16, {16384, 16384, 16384});
    // An odd-sized chunk (padded) before the format chunk.
    wav.insert(12, std::string("LIST\x03\x00\x00\x00"
                               "abc\x00",
                               12));
    // The data chunk claims more than the file holds.
    const size_t sizeAt = wav.find("data") + 4;
    wav[sizeAt + 1] = '\x10';
    SoundClip clip = clipFrom("odd.wav", wav);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 3);
}

TEST_F(DecodeTest, UnreadableFilesGiveNothing) {
    std::string wav = makeWav(44100, 1, 16, {1, 2, 3, 4});
    std::string noData = wav.substr(0, 36);
    std::string twelveBit = wav;
    twelveBit[34] = 12;
    std::string noChannels = wav;
    noChannels[22] = 0;
    std::string zeroRate = wav;
    zeroRate.replace(24, 4, std::string(4, '\0'));
    std::string ogg = sineOgg(44100, 1, 0.2f);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage", std::string(5000, 'x')},
        {"wav without data", noData},
        {"wav of 12 bits", twelveBit},
        {"wav without channels", noChannels},
        {"wav of rate 0", zeroRate},
        {"wav with no frames", makeWav(44100, 1, 16, {})},
        {"ogg cut after its headers", ogg.substr(0, 200)},
        {"ogg of damaged bytes",
         std::string(ogg.begin(), ogg.begin() + 58) + std::string(4000, 'z')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(clipFrom("bad.snd", bytes));
    }
    EXPECT_FALSE(loadSoundClip(folder.text("missing.ogg"), 0));
}

TEST_F(DecodeTest, ShortOggIsDecodedWholeAtTheDeviceRate) {
    // 1 s at 22.05 kHz becomes 1 s at the mixer's 44.1 kHz.
    SoundClip clip = clipFrom("short.OGG", sineOgg(22050, 2, 1.0f));
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->streamed());
    EXPECT_NEAR(static_cast<double>(clip->frameCount()), 44100, 2);
    EXPECT_NEAR(rmsLeft(clipFloats(clip), 4410, 30000), 0.5f / std::sqrt(2.0f), 0.03);
    EXPECT_NEAR(rmsRight(clipFloats(clip), 4410, 30000), 0.5f / std::sqrt(2.0f), 0.03);
}

TEST_F(DecodeTest, MoreThanTwoChannelsAreFoldedIntoStereo) {
    // Quadraphonic (front left, front right, rear left, rear right): a signal
    // only in the rear left channel.
    SoundClip clip = clipFrom("surround.ogg", sineOgg(44100, 4, 0.3f, 2));
    ASSERT_TRUE(clip);
    EXPECT_GT(rmsLeft(clipFloats(clip), 1000, 10000), 0.05f);
    EXPECT_LT(rmsRight(clipFloats(clip), 1000, 10000), 0.01f);
}

// Long clips are decoded while they play: 11 s at 8 kHz, cheap to encode.
class LongOggTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        backend.hasDevice = true;
        backend.deviceRate = 16000;
    }
    static const std::string& longOgg() {
        static const std::string bytes = sineOgg(8000, 1, 11.0f);
        return bytes;
    }
};

TEST_F(LongOggTest, LoopingMusicStreamsWithoutAGapAtTheLoop) {
    SoundClip clip = clipFrom("music.ogg", longOgg(), kSoundLoop);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    EXPECT_TRUE(clip->samples.empty());
    AudioChannel ch = playSoundOnChannel(clip);
    // 12 s in device-sized buffers, across the loop point at 11 s.
    std::vector<float> all;
    for (int i = 0; i < 12 * 16000 / 1024; ++i) {
        std::vector<float> out = mix(1024);
        all.insert(all.end(), out.begin(), out.end());
    }
    const size_t window = 160; // 10 ms
    for (size_t at = window; at + window < all.size() / 2; at += window)
        ASSERT_NEAR(rmsLeft(all, at, window), 0.5f / std::sqrt(2.0f), 0.06) << "at frame " << at;
    EXPECT_TRUE(isChannelPlaying(ch));
}

TEST_F(LongOggTest, ChannelsOfOneStreamedClipPlayIndependently) {
    SoundClip clip = clipFrom("music.ogg", longOgg(), kSoundLoop);
    AudioChannel first = playSoundOnChannel(clip);
    setPanOnChannel(first, -1);
    mix(16000);
    AudioChannel second = playSoundOnChannel(clip);
    setPanOnChannel(second, 1);
    // Both at full level, each from its own position in the same bytes.
    std::vector<float> out = mix(4000);
    EXPECT_NEAR(rmsLeft(out, 0, 4000), 0.5f / std::sqrt(2.0f), 0.05);
    EXPECT_NEAR(rmsRight(out, 0, 4000), 0.5f / std::sqrt(2.0f), 0.05);
    // The second restarted at 0: 300 Hz at 16 kHz starts rising from zero.
    EXPECT_NEAR(out[1], 0.0f, 0.05);
}

TEST_F(LongOggTest, StreamedClipWithoutLoopEnds) {
    SoundClip clip = clipFrom("long.ogg", longOgg(), 0);
    ASSERT_TRUE(clip && clip->streamed());
    AudioChannel ch = playSoundOnChannel(clip);
    for (int i = 0; i < 10900 * 16 / 1000; ++i)
        mix(1000);
    EXPECT_TRUE(isChannelPlaying(ch));
    for (int i = 0; i < 200 * 16 / 1000 + 1; ++i)
        mix(1000);
    EXPECT_FALSE(isChannelPlaying(ch));
}

} // namespace

// A sound decoded ahead on the prefetch's workers loads to the same clip as
// one the load decodes itself, one prefetch readying one load; files that
// stream or cannot be read load as they always do.
TEST_F(DecodeTest, APrefetchedSoundLoadsLikeOneDecodedByTheLoad) {
    const struct {
        const char* name;
        std::string bytes;
        int flags;
    } files[] = {
        {"slow.ogg", sineOgg(22050, 2, 0.5f), 0},
        {"rate.ogg", sineOgg(44100, 1, 0.3f), kSoundLoop},
        {"pcm.wav", makeWav(32000, 2, 16, {100, -200, 300, -400, 16384, 0x8000}), 0},
        {"long.ogg", sineOgg(8000, 1, 11.0f), kSoundLoop},
        {"broken.ogg", "OggS and nothing", 0},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        folder.writeFile(f.name, f.bytes);
        const Text path = folder.text(f.name);
        const SoundClip plain = loadSoundClip(path, f.flags);
        prefetchSoundClip(path);
        prefetchSoundClip(path);
        for (int load = 1; load <= 3; ++load) {
            SCOPED_TRACE(load);
            const SoundClip ahead = loadSoundClip(path, f.flags);
            ASSERT_EQ(ahead != nullptr, plain != nullptr);
            if (!plain) continue;
            EXPECT_EQ(ahead->samples, plain->samples);
            EXPECT_EQ(ahead->streamed(), plain->streamed());
            EXPECT_EQ(ahead->looping, plain->looping);
            EXPECT_EQ(ahead->rate, plain->rate);
            EXPECT_EQ(toUtf8(ahead->path), toUtf8(plain->path));
        }
        std::vector<int16_t> samples;
        int rate = 0;
        EXPECT_FALSE(takePrefetchedSoundSamples(path, samples, rate)) << "nothing kept";
    }
    prefetchSoundClip(folder.text("missing.ogg"));
    EXPECT_FALSE(loadSoundClip(folder.text("missing.ogg"), 0));
}
