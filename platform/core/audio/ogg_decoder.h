// Ogg Vorbis over compressed bytes in memory, as stereo frames.
#pragma once

#include "platform/core/audio/frame_source.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <vector>

using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

// One decoder over shared bytes; several may read the same bytes at once.
// A looping decoder restarts at sample 0 when it reaches the end and so never
// ends.
class OggFrameSource : public FrameSource {
  public:
    // Nothing when the bytes are no Ogg Vorbis stream.
    static std::unique_ptr<OggFrameSource> open(SharedBytes bytes, bool loop);
    ~OggFrameSource() override;
    OggFrameSource(const OggFrameSource&) = delete;
    OggFrameSource& operator=(const OggFrameSource&) = delete;

    int rate() const override { return rate_; }
    int read(float* dst, int frames) override;
    // Length in frames of the source rate, or -1 when unknown.
    int64_t totalFrames();

    // Where the decoder reads the bytes; vorbisfile keeps a pointer to it.
    struct Cursor {
        SharedBytes bytes;
        size_t pos = 0;
    };

  private:
    OggFrameSource(SharedBytes bytes, bool loop);

    Cursor cursor_;
    OggVorbis_File vf_{};
    bool loop_;
    int rate_ = 0;
    bool failed_ = false;
    bool passHadFrames_ = false;
    int mapChannels_ = 0;
    StereoMap map_;
};
