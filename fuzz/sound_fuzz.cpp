// WAV and Ogg Vorbis clips: a clip plays at the device's rate, holds whole
// stereo frames (or streams its compressed file), and every sample is a
// finite number; streamed and looping clips give frames too.
#include "fuzz/fuzz_support.h"
#include "platform/core/audio/sound_clip.h"

#include <cmath>

namespace {

constexpr int kDeviceRate = 44100;

void checkSamples(const float* samples, size_t n) {
    for (size_t i = 0; i < n; ++i)
        FUZZ_CHECK(std::isfinite(samples[i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int flags = size % 2 ? kSoundLoop : 0;
    SoundClip clip =
        decodeSoundClip(std::vector<uint8_t>(data, data + size), u"fuzz", flags, kDeviceRate);
    if (!clip) return 0;
    FUZZ_CHECK(clip->rate == kDeviceRate);
    FUZZ_CHECK(clip->looping == (flags != 0));
    if (!clip->streamed()) {
        // 16-bit samples are in range by their type; a clip holds whole frames.
        FUZZ_CHECK(!clip->samples.empty() && clip->samples.size() % 2 == 0);
        return 0;
    }
    std::unique_ptr<FrameSource> stream = clip->openStream();
    FUZZ_CHECK(stream != nullptr);
    FUZZ_CHECK(stream->rate() == kDeviceRate);
    // A looping stream never ends: read a bounded stretch of it.
    std::vector<float> chunk(2 * 4096);
    for (int pass = 0; pass < 16; ++pass) {
        const int got = stream->read(chunk.data(), 4096);
        FUZZ_CHECK(got >= 0 && got <= 4096);
        checkSamples(chunk.data(), static_cast<size_t>(got) * 2);
        if (got < 4096) break;
    }
    return 0;
}
