/*
 * Reads a WAV file held in memory as stereo float frames. openWav walks the RIFF chunks after the
 * 12-byte header and takes the format from a "fmt " chunk, where a later one replaces an earlier
 * one. It stops at the first "data" chunk, checks the format with formatKnown, and builds a
 * WavFrameSource. The source keeps a share of the bytes, so its data pointer stays valid for as
 * long as the source lives. Each read decodes samples with sampleAt and mixes the channels down to
 * left and right using the StereoMap for the file's channel count.
 */
#include "platform/core/audio/wav_decoder.h"

#include "platform/core/audio/frame_source.h"
#include "platform/core/audio/sample_rates.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// These are the WAV format tags: integer PCM, IEEE float, and the extensible form, whose real tag
// openWav reads from its sub-format field.
constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

uint32_t le16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t le32(const uint8_t* p) {
    // p[3] is widened to unsigned before the 24-bit shift, so its top bit cannot land in the sign
    // bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WavFormat {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// One sample as -1..1.
float sampleAt(const uint8_t* p, const WavFormat& f) {
    switch (f.bits) {
    case 8:
        // 8-bit WAV samples are unsigned with 128 as zero: 0 gives -1 and 255 gives 0.9921875.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<int16_t>(le16(p)) / 32768.0f;
    case 24:
        // The 24-bit sample is placed in the top three bytes of a 32-bit word, so its sign comes
        // from the top byte. Example: bytes 00 00 80 give 0x80000000, which is -1.
        return static_cast<int32_t>((p[0] << 8) | (p[1] << 16) |
                                    (static_cast<uint32_t>(p[2]) << 24)) /
               2147483648.0f;
    default:
        // Only 32 bits reach this branch, because formatKnown allows no other size.
        if (f.format == kFormatFloat) {
            uint32_t bits = le32(p);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            // Full scale at most, like the integer formats; NaN is silence,
            // since it would pass every later limit.
            return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
        }
        // 32-bit integer PCM, scaled by 2^31.
        return static_cast<int32_t>(le32(p)) / 2147483648.0f;
    }
}

bool formatKnown(const WavFormat& f) {
    // A file with no channels is refused here, which also keeps the frame division in openWav from
    // dividing by zero.
    if (f.channels < 1 || !sampleRateSupported(f.rate)) return false;
    // Integer PCM must be 8, 16, 24 or 32 bits and float must be 32 bits. Any other tag is
    // refused, including an extensible file whose sub-format is neither of these.
    if (f.format == kFormatPcm) return f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    return f.format == kFormatFloat && f.bits == 32;
}

} // namespace

bool looksLikeWav(const std::vector<uint8_t>& bytes) {
    // Only the RIFF magic and the WAVE type are checked, so any file of 12 or more bytes that
    // starts this way passes.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

namespace {

// The frames of a WAV file's data chunk, decoded as they are read.
class WavFrameSource final : public FrameSource {
  public:
    // `data` points into `bytes`, which the source keeps a share of, so the pointer stays valid.
    WavFrameSource(std::shared_ptr<const std::vector<uint8_t>> bytes, const uint8_t* data,
                   size_t frames, const WavFormat& fmt)
        : bytes_(std::move(bytes)), data_(data), frames_(frames), fmt_(fmt),
          bytesPerSample_(static_cast<size_t>(fmt.bits / 8)),
          blockAlign_(bytesPerSample_ * static_cast<size_t>(fmt.channels)),
          map_(stereoMapFor(ChannelOrder::Wave, fmt.channels)) {}

    int rate() const override { return fmt_.rate; }
    int read(float* dst, int frames) override {
        // A negative request reads nothing, and a read never goes past frames_.
        const size_t n = std::min(frames_ - next_, static_cast<size_t>(std::max(frames, 0)));
        for (size_t i = 0; i < n; ++i, ++next_) {
            // Example: 16-bit stereo has a block of 4 bytes, so frame 10 starts 40 bytes into the
            // data.
            const uint8_t* frame = data_ + next_ * blockAlign_;
            float l = 0, r = 0;
            for (int c = 0; c < fmt_.channels; ++c) {
                float s = sampleAt(frame + c * bytesPerSample_, fmt_);
                l += s * map_.left[c];
                r += s * map_.right[c];
            }
            dst[i * 2] = l;
            dst[i * 2 + 1] = r;
        }
        return static_cast<int>(n);
    }

  private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    const uint8_t* data_;
    size_t frames_;
    WavFormat fmt_;
    size_t bytesPerSample_;
    size_t blockAlign_;
    StereoMap map_;
    size_t next_ = 0;
};

} // namespace

std::unique_ptr<FrameSource> openWav(std::shared_ptr<const std::vector<uint8_t>> shared,
                                     int64_t* frameCount) {
    if (!shared || !looksLikeWav(*shared)) return nullptr;
    const std::vector<uint8_t>& bytes = *shared;
    WavFormat fmt;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataLen = 0;
    size_t pos = 12;
    // The walk ends at the first data chunk, or when less than a chunk header is left.
    while (pos + 8 <= bytes.size() && !data) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t size = le32(chunk + 4);
        // The loop condition guarantees pos + 8 <= size, so this cannot underflow.
        size_t avail = bytes.size() - pos - 8;
        // A format chunk counts only if it has at least 16 bytes and fits inside the file.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= avail) {
            fmt.format = static_cast<int>(le16(chunk + 8));
            fmt.channels = static_cast<int>(le16(chunk + 10));
            // The top bit is masked off so the rate stays a non-negative int; formatKnown then
            // checks that it lies in the supported range.
            fmt.rate = static_cast<int>(le32(chunk + 12) & 0x7FFFFFFF);
            fmt.bits = static_cast<int>(le16(chunk + 22));
            // For the extensible form, the sub-format GUID begins 24 bytes into the chunk body,
            // and its first two bytes hold the real format tag.
            if (fmt.format == kFormatExtensible && size >= 26)
                fmt.format = static_cast<int>(le16(chunk + 32));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Streamed files may give a size beyond the end: take what is there.
            data = chunk + 8;
            dataLen = std::min(size, avail);
        }
        // A chunk that runs past the end stops the walk.
        if (size > avail) break;
        // Chunks are padded to an even size. Example: a 5-byte chunk at pos puts the next chunk at
        // pos + 14.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat || !data || !formatKnown(fmt)) return nullptr;
    // A partial frame at the end is dropped. Example: 1001 bytes of 16-bit stereo give 250 frames.
    const size_t frames = dataLen / (static_cast<size_t>(fmt.bits / 8) * fmt.channels);
    if (frameCount) *frameCount = static_cast<int64_t>(frames);
    return std::make_unique<WavFrameSource>(std::move(shared), data, frames, fmt);
}
