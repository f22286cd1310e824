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

class SoundClipObj {
  public:
    Text path;
    bool looping = false;
    // The rate the clip plays at (the device's).
    int rate = 0;
    // The whole clip as stereo frames at `rate`, unless it is streamed.
    std::vector<float> frames;
    // The compressed file of a streamed clip.
    SharedBytes compressed;

    bool streamed() const { return compressed != nullptr; }
    int64_t frameCount() const { return static_cast<int64_t>(frames.size() / 2); }
    // A decoder at the start of a streamed clip, giving frames at `rate`.
    std::unique_ptr<FrameSource> openStream() const;
};

// A clip from a whole WAV or Ogg Vorbis file converted to `deviceRate`
// (flag bit 0: loops); nothing when it cannot be decoded or holds no sound.
SoundClip decodeSoundClip(std::vector<uint8_t> bytes, const Text& path, int flags, int deviceRate);
