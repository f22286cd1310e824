/*
 * Turns the bytes of a whole WAV or Ogg Vorbis file into a shared clip, either decoded whole into
 * 16-bit stereo samples at the device rate or kept compressed to be decoded while it plays.
 * openClipSource chooses between the two and opens a frame source. decodeClipSamples resamples
 * that source through atRate and rounds its floats to 16-bit steps, chunk by chunk.
 * decodeSoundClip and soundClipFromSamples then wrap the result in a clip that newClip sets up.
 */
#include "platform/core/audio/sound_clip.h"

#include "platform/core/audio/wav_decoder.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames asked of the source per read; the chunk buffer holds twice this many floats, one for each
// side of a stereo frame.
constexpr int kChunkFrames = 4096;

// A Resampler is added only when the rates differ; a null source comes back null, so openStream
// gives nothing when the Ogg decoder refuses the bytes.
std::unique_ptr<FrameSource> atRate(std::unique_ptr<FrameSource> src, int rate) {
    if (!src || src->rate() == rate) return src;
    return std::make_unique<Resampler>(std::move(src), rate);
}

int16_t clipSample(float sample) {
    // Example: 0.5 becomes 16384, 1.0 becomes 32768 and is held to 32767, and -1.0 becomes -32768.
    const float v = sample * 32768.0f;
    if (std::isnan(v)) return 0; // silence
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0f, 32767.0f));
}

std::shared_ptr<SoundClipObj> newClip(const Text& path, int flags, int deviceRate) {
    auto clip = std::make_shared<SoundClipObj>();
    clip->path = path;
    clip->looping = (flags & kSoundLoop) != 0;
    clip->rate = deviceRate;
    return clip;
}

} // namespace

ClipSource openClipSource(std::vector<uint8_t> bytes) {
    ClipSource source;
    const bool wav = looksLikeWav(bytes);
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    if (wav) {
        source.whole = openWav(std::move(shared), &source.frames);
        return source;
    }
    // The shared pointer is passed as a copy, so `shared` stays set for the streamed case below.
    auto ogg = OggFrameSource::open(shared, false);
    if (!ogg) return source;
    const int64_t total = ogg->totalFrames();
    // At 44100 Hz the limit is 441000 frames, and a longer file is kept compressed. An unknown
    // total of -1 never passes the limit, so such a file is decoded whole with frames left at -1.
    if (total > static_cast<int64_t>(kMaxDecodedSeconds) * ogg->rate()) {
        source.streamed = std::move(shared);
        return source;
    }
    source.frames = total;
    source.whole = std::move(ogg);
    return source;
}

std::vector<int16_t> decodeClipSamples(std::unique_ptr<FrameSource> src, int64_t frames,
                                       int deviceRate) {
    std::vector<int16_t> samples;
    if (!src) return samples;
    if (frames > 0) {
        // This is only a size hint. Example: 88200 frames at 22050 Hz for a 44100 Hz device gives
        // 176402 frames, so 352804 samples are reserved. The frame count is capped at 2^28 so a
        // huge count cannot ask for one enormous block.
        const int64_t out = frames * deviceRate / src->rate() + 2;
        samples.reserve(static_cast<size_t>(std::min<int64_t>(out, int64_t{1} << 28)) * 2);
    }
    src = atRate(std::move(src), deviceRate);
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * 2);
    for (;;) {
        const int n = src->read(chunk.data(), kChunkFrames);
        for (size_t i = 0; i < static_cast<size_t>(n) * 2; ++i)
            samples.push_back(clipSample(chunk[i]));
        // A short read marks the end. The sources openClipSource gives never loop, so this is
        // always reached.
        if (n < kChunkFrames) return samples;
    }
}

std::unique_ptr<FrameSource> SoundClipObj::openStream() const {
    // Each call opens a new decoder over the same shared compressed bytes, so each channel reads
    // on its own. The clip's looping flag goes to the decoder.
    return atRate(OggFrameSource::open(compressed, looping), rate);
}

SoundClip decodeSoundClip(std::vector<uint8_t> bytes, const Text& path, int flags, int deviceRate) {
    ClipSource source = openClipSource(std::move(bytes));
    if (source.streamed) {
        auto clip = newClip(path, flags, deviceRate);
        clip->compressed = std::move(source.streamed);
        return clip;
    }
    // Neither is set when no decoder accepted the bytes.
    if (!source.whole) return nullptr;
    return soundClipFromSamples(
        decodeClipSamples(std::move(source.whole), source.frames, deviceRate), path, flags,
        deviceRate);
}

SoundClip soundClipFromSamples(std::vector<int16_t> samples, const Text& path, int flags,
                               int deviceRate) {
    // A file that decodes to no frames gives no clip.
    if (samples.empty()) return nullptr;
    auto clip = newClip(path, flags, deviceRate);
    clip->samples = std::move(samples);
    return clip;
}
