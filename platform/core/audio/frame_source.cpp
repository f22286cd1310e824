/*
 * Supplies stereo float frames. MemoryFrameSource hands out a buffer it holds, Resampler pulls a
 * source in chunks and interpolates it to another rate, and readAllFrames drains any source into
 * one buffer. stereoMapFor builds the gains a decoder uses to fold many channels into two. Every
 * source here signals its end by returning fewer frames than asked.
 */
#include "platform/core/audio/frame_source.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kChunkFrames = 4096;
constexpr float kCentre = 0.70710678f;

// Speaker side of each position: L left, R right, C centre (both), E effects
// channel (dropped).
const char* speakerSides(ChannelOrder order, int channels) {
    // Channel counts with no entry, and positions past the end of the string, are treated as
    // centre by stereoMapFor.
    if (order == ChannelOrder::Wave) return "LRCELRLRCLR";
    switch (channels) {
    case 3:
        return "LCR";
    case 4:
        return "LRLR";
    case 5:
        return "LCRLR";
    case 6:
        return "LCRLRE";
    case 7:
        return "LCRLRCE";
    case 8:
        return "LCRLRLRE";
    default:
        return "";
    }
}

} // namespace

MemoryFrameSource::MemoryFrameSource(std::vector<float> frames, int rate)
    : frames_(std::move(frames)), rate_(rate) {}

int MemoryFrameSource::read(float* dst, int frames) {
    // pos_ counts floats, two per frame; a negative request reads nothing.
    size_t left = (frames_.size() - pos_) / 2;
    size_t n = std::min(left, static_cast<size_t>(std::max(frames, 0)));
    if (n == 0) return 0;
    std::memcpy(dst, frames_.data() + pos_, n * 2 * sizeof(float));
    pos_ += n * 2;
    return static_cast<int>(n);
}

Resampler::Resampler(std::unique_ptr<FrameSource> src, int outRate)
    : src_(std::move(src)), inRate_(src_->rate()), outRate_(outRate), buf_(kChunkFrames * 2) {}

bool Resampler::fetch(float* frame) {
    if (bufPos_ == bufLen_) {
        if (srcEnded_) return false;
        bufLen_ = src_->read(buf_.data(), kChunkFrames);
        bufPos_ = 0;
        // A short chunk marks the end, so the source is not read again after it.
        if (bufLen_ < kChunkFrames) srcEnded_ = true;
        if (bufLen_ <= 0) return false;
    }
    frame[0] = buf_[bufPos_ * 2];
    frame[1] = buf_[bufPos_ * 2 + 1];
    ++bufPos_;
    return true;
}

int Resampler::read(float* dst, int frames) {
    if (!started_) {
        started_ = true;
        haveA_ = fetch(a_);
        haveB_ = haveA_ && fetch(b_);
    }
    int done = 0;
    while (done < frames && haveA_) {
        // At the last input frame there is no b, so the value of a is held.
        const float* b = haveB_ ? b_ : a_;
        // Example: 22050 Hz in and 44100 Hz out. phase_ goes 0, then 22050, then reaches 44100 and
        // a steps to b. Each input frame therefore gives two outputs, at t 0 and t 0.5.
        float t = static_cast<float>(phase_) / static_cast<float>(outRate_);
        dst[done * 2] = a_[0] + (b[0] - a_[0]) * t;
        dst[done * 2 + 1] = a_[1] + (b[1] - a_[1]) * t;
        ++done;
        phase_ += inRate_;
        while (phase_ >= outRate_ && haveA_) {
            phase_ -= outRate_;
            haveA_ = haveB_;
            a_[0] = b_[0];
            a_[1] = b_[1];
            haveB_ = haveA_ && fetch(b_);
        }
    }
    return done;
}

std::vector<float> readAllFrames(FrameSource& src) {
    std::vector<float> out;
    for (;;) {
        size_t at = out.size();
        out.resize(at + kChunkFrames * 2);
        int n = src.read(out.data() + at, kChunkFrames);
        out.resize(at + static_cast<size_t>(n) * 2);
        // The buffer grows one chunk at a time and is cut back to what was read; a short read ends
        // the loop.
        if (n < kChunkFrames) return out;
    }
}

StereoMap stereoMapFor(ChannelOrder order, int channels) {
    StereoMap map;
    map.left.assign(channels, 0.0f);
    map.right.assign(channels, 0.0f);
    if (channels == 1) {
        map.left[0] = map.right[0] = 1.0f;
        return map;
    }
    if (channels == 2) {
        map.left[0] = map.right[1] = 1.0f;
        return map;
    }
    const char* sides = speakerSides(order, channels);
    const int known = static_cast<int>(std::strlen(sides));
    for (int c = 0; c < channels; ++c) {
        char side = c < known ? sides[c] : 'C';
        if (side == 'L') map.left[c] = 1.0f;
        if (side == 'R') map.right[c] = 1.0f;
        // Example: 6 channels in Vorbis order LCRLRE. Left sums to 1 + 0.707 + 1 = 2.707, so after
        // normalising each L gets about 0.369 and C about 0.261. E gets 0 on both sides.
        if (side == 'C') map.left[c] = map.right[c] = kCentre;
    }
    float sumL = 0, sumR = 0;
    for (int c = 0; c < channels; ++c) {
        sumL += map.left[c];
        sumR += map.right[c];
    }
    for (int c = 0; c < channels; ++c) {
        if (sumL > 0) map.left[c] /= sumL;
        if (sumR > 0) map.right[c] /= sumR;
    }
    return map;
}
