// Stereo float frames from a decoder, from memory or through a rate converter.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A producer of stereo frames (interleaved L R floats) at its own rate.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    virtual int rate() const = 0;
    // Up to `frames` frames into dst; fewer only at the end.
    virtual int read(float* dst, int frames) = 0;
};

// Frames held in memory.
class MemoryFrameSource : public FrameSource {
  public:
    MemoryFrameSource(std::vector<float> frames, int rate);
    int rate() const override { return rate_; }
    int read(float* dst, int frames) override;

  private:
    std::vector<float> frames_;
    int rate_;
    size_t pos_ = 0;
};

// Converts a source to another rate by linear interpolation. A looping source
// restarts inside the stream, so the interpolation runs across the loop point
// and the loop stays seamless.
class Resampler : public FrameSource {
  public:
    Resampler(std::unique_ptr<FrameSource> src, int outRate);
    int rate() const override { return outRate_; }
    int read(float* dst, int frames) override;

  private:
    bool fetch(float* frame);

    std::unique_ptr<FrameSource> src_;
    int inRate_;
    int outRate_;
    std::vector<float> buf_;
    int bufPos_ = 0;
    int bufLen_ = 0;
    bool srcEnded_ = false;
    bool started_ = false;
    bool haveA_ = false;
    bool haveB_ = false;
    float a_[2] = {0, 0};
    float b_[2] = {0, 0};
    // Position between a and b in units of 1/outRate of an input frame.
    int64_t phase_ = 0;
};

// Everything the source still gives.
std::vector<float> readAllFrames(FrameSource& src);

// Where the channels of a multi-channel stream go.
enum class ChannelOrder { Vorbis, Wave };

// Per-channel gains that fold `channels` channels into stereo without
// raising the level (mono goes to both sides).
struct StereoMap {
    std::vector<float> left;
    std::vector<float> right;
};
StereoMap stereoMapFor(ChannelOrder order, int channels);
