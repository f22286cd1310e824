#include "platform/core/audio/sound_clip.h"

#include "platform/core/audio/wav_decoder.h"

#include <algorithm>
#include <cmath>

namespace {

std::unique_ptr<FrameSource> atRate(std::unique_ptr<FrameSource> src, int rate) {
    if (!src || src->rate() == rate) return src;
    return std::make_unique<Resampler>(std::move(src), rate);
}

// The clip's samples from the source at the device rate; nothing when silent.
SoundClip finishClip(std::shared_ptr<SoundClipObj> clip, std::unique_ptr<FrameSource> src,
                     int deviceRate) {
    src = atRate(std::move(src), deviceRate);
    clip->samples = toClipSamples(readAllFrames(*src));
    if (clip->samples.empty()) return nullptr;
    return clip;
}

} // namespace

std::vector<int16_t> toClipSamples(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = samples[i] * 32768.0f;
        if (std::isnan(v)) continue; // silence
        out[i] = static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0f, 32767.0f));
    }
    return out;
}

std::unique_ptr<FrameSource> SoundClipObj::openStream() const {
    return atRate(OggFrameSource::open(compressed, looping), rate);
}

SoundClip decodeSoundClip(std::vector<uint8_t> bytes, const Text& path, int flags, int deviceRate) {
    auto clip = std::make_shared<SoundClipObj>();
    clip->path = path;
    clip->looping = (flags & kSoundLoop) != 0;
    clip->rate = deviceRate;

    std::unique_ptr<FrameSource> src;
    if (looksLikeWav(bytes)) {
        auto wav = decodeWav(bytes);
        if (!wav) return nullptr;
        src = std::make_unique<MemoryFrameSource>(std::move(wav->frames), wav->rate);
    } else {
        auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
        auto ogg = OggFrameSource::open(shared, false);
        if (!ogg) return nullptr;
        int64_t total = ogg->totalFrames();
        if (total > static_cast<int64_t>(kMaxDecodedSeconds) * ogg->rate()) {
            clip->compressed = std::move(shared);
            return clip;
        }
        src = std::move(ogg);
    }
    return finishClip(std::move(clip), std::move(src), deviceRate);
}

SoundClip soundClipFromFrames(std::vector<float> frames, int rate, const Text& path, int flags,
                              int deviceRate) {
    auto clip = std::make_shared<SoundClipObj>();
    clip->path = path;
    clip->looping = (flags & kSoundLoop) != 0;
    clip->rate = deviceRate;
    return finishClip(std::move(clip), std::make_unique<MemoryFrameSource>(std::move(frames), rate),
                      deviceRate);
}
