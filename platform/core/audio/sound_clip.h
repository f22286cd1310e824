// SoundClipObj: an immutable clip, shared by every channel that plays it.
#pragma once

#include "platform/audio.h"
#include "platform/core/audio/frame_source.h"
#include "platform/core/audio/ogg_decoder.h"
#include "platform/text.h"

#include <cstdint>
#include <memory>
#include <vector>

// Clips up to this length are decoded whole when they load; longer Ogg files
// are decoded while they play, by each channel on its own.
constexpr int kMaxDecodedSeconds = 10;
// A decoded clip keeps 16-bit samples; this turns one back into full scale.
constexpr float kClipSampleScale = 1.0f / 32768.0f;

class SoundClipObj {
  public:
    Text path;
    bool looping = false;
    // The rate the clip plays at (the device's).
    int rate = 0;
    // The whole clip as stereo frames at `rate` (interleaved L R, full scale
    // 32768), unless it is streamed.
    std::vector<int16_t> samples;
    // The compressed file of a streamed clip.
    SharedBytes compressed;

    bool streamed() const { return compressed != nullptr; }
    int64_t frameCount() const { return static_cast<int64_t>(samples.size() / 2); }
    // Sample i as the mixer adds it, in -1 .. 32767/32768.
    float sample(size_t i) const { return samples[i] * kClipSampleScale; }
    // A decoder at the start of a streamed clip, giving frames at `rate`.
    std::unique_ptr<FrameSource> openStream() const;
};

// A clip from a whole WAV or Ogg Vorbis file converted to `deviceRate`
// (flag bit 0: loops); nothing when it cannot be decoded or holds no sound.
// Float samples to the clip's 16 bits, rounded to the nearest step and held
// within full scale.
std::vector<int16_t> toClipSamples(const std::vector<float>& samples);

SoundClip decodeSoundClip(std::vector<uint8_t> bytes, const Text& path, int flags, int deviceRate);
// The same clip from the stereo frames such a file decodes to at its own rate.
SoundClip soundClipFromFrames(std::vector<float> frames, int rate, const Text& path, int flags,
                              int deviceRate);
