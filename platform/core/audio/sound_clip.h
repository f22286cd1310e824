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

// How the sound of a whole WAV or Ogg Vorbis file is kept, chosen here for
// the load and the prefetch alike: clips up to kMaxDecodedSeconds (and every
// WAV) are decoded whole, from `whole` at the file's own rate, which holds
// `frames` frames; longer Ogg files are `streamed`, decoded while they play.
// Neither for bytes that hold no sound the decoders take.
struct ClipSource {
    std::unique_ptr<FrameSource> whole;
    int64_t frames = -1;
    SharedBytes streamed;
};
ClipSource openClipSource(std::vector<uint8_t> bytes);

// Everything `src` gives, at `deviceRate`, as the clip's 16-bit samples:
// each float sample rounded to the nearest step and held within full scale,
// written straight into the samples (no whole float copy is made).
// `frames`: how many frames the source holds at its own rate, or -1.
std::vector<int16_t> decodeClipSamples(std::unique_ptr<FrameSource> src, int64_t frames,
                                       int deviceRate);

// A clip from a whole WAV or Ogg Vorbis file at `deviceRate` (flag bit 0:
// loops): decoded whole into its samples, or streamed, as openClipSource
// chooses; nothing when the file cannot be decoded or holds no sound.
SoundClip decodeSoundClip(std::vector<uint8_t> bytes, const Text& path, int flags, int deviceRate);
// The same clip from samples decodeClipSamples made at `deviceRate` from the
// same file (the prefetch's); nothing when there are none.
SoundClip soundClipFromSamples(std::vector<int16_t> samples, const Text& path, int flags,
                               int deviceRate);
