/*
 * Produces one channel's share of each mix. render works out the gains from volume and pan, then
 * copies either from the clip's decoded 16-bit samples, wrapping at the end for looping clips, or
 * from the channel's own decoder through a scratch buffer. start and stop only swap the state and
 * the decoder, and hand the old decoder back so the caller can free it after releasing the audio
 * lock. A channel moves from Playing to Finished by itself when its source runs out.
 */
#include "platform/core/audio/audio_channel.h"

#include "platform/core/audio/sound_clip.h"

#include <algorithm>

namespace {

constexpr int kScratchFrames = 1024;

void addScaled(float* out, const float* src, int64_t frames, float gainL, float gainR) {
    for (int64_t i = 0; i < frames; ++i) {
        out[i * 2] += src[i * 2] * gainL;
        out[i * 2 + 1] += src[i * 2 + 1] * gainR;
    }
}

void addScaled(float* out, const int16_t* src, int64_t frames, float gainL, float gainR) {
    for (int64_t i = 0; i < frames; ++i) {
        out[i * 2] += src[i * 2] * kClipSampleScale * gainL;
        out[i * 2 + 1] += src[i * 2 + 1] * kClipSampleScale * gainR;
    }
}

} // namespace

std::unique_ptr<FrameSource>
AudioChannelObj::start(const SoundClip& c, std::unique_ptr<FrameSource> stream, ChannelState next) {
    clip = c;
    state = next;
    pos_ = 0;
    std::swap(stream_, stream);
    return stream;
}

std::unique_ptr<FrameSource> AudioChannelObj::stop() {
    state = ChannelState::Stopped;
    return std::move(stream_);
}

void AudioChannelObj::render(float* out, int frames) {
    if (state != ChannelState::Playing || !clip) return;
    // Balance: the far side fades out, the near side stays at full volume.
    const float gainL = volume * std::min(1.0f, 1.0f - pan);
    const float gainR = volume * std::min(1.0f, 1.0f + pan);
    if (clip->streamed())
        renderStreamed(out, frames, gainL, gainR);
    else
        renderDecoded(out, frames, gainL, gainR);
}

void AudioChannelObj::renderDecoded(float* out, int frames, float gainL, float gainR) {
    const int64_t n = clip->frameCount();
    int64_t done = 0;
    while (done < frames && n > 0) {
        // Example: 100 frames, pos_ 90, 30 frames asked. A looping clip takes 10, wraps to 0 and
        // takes 20 more. A clip that does not loop takes 10, leaves the other 20 frames of out
        // untouched and ends Finished.
        if (pos_ >= n) {
            if (!clip->looping) break;
            pos_ = 0;
        }
        int64_t take = std::min<int64_t>(frames - done, n - pos_);
        if (out) addScaled(out + done * 2, clip->samples.data() + pos_ * 2, take, gainL, gainR);
        pos_ += take;
        done += take;
    }
    if (n == 0 || (!clip->looping && pos_ >= n)) state = ChannelState::Finished;
}

void AudioChannelObj::renderStreamed(float* out, int frames, float gainL, float gainR) {
    if (!stream_) {
        state = ChannelState::Finished;
        return;
    }
    scratch_.resize(kScratchFrames * 2);
    int done = 0;
    while (done < frames) {
        int want = std::min(frames - done, kScratchFrames);
        int got = stream_->read(scratch_.data(), want);
        if (out) addScaled(out + done * 2, scratch_.data(), got, gainL, gainR);
        done += got;
        // A short read from the decoder is taken as the end of the stream.
        if (got < want) {
            state = ChannelState::Finished;
            return;
        }
    }
}
