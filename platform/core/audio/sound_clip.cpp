#include "platform/core/audio/sound_clip.h"

#include "platform/core/audio/wav_decoder.h"

namespace {

std::unique_ptr<FrameSource> atRate(std::unique_ptr<FrameSource> src, int rate) {
    if (!src || src->rate() == rate) return src;
    return std::make_unique<Resampler>(std::move(src), rate);
}

} // namespace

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
    src = atRate(std::move(src), deviceRate);
    clip->frames = readAllFrames(*src);
    if (clip->frames.empty()) return nullptr;
    return clip;
}
