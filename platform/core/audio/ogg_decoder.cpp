/*
 * Decodes Ogg Vorbis from bytes held in memory through libvorbisfile. The callbacks read, seek and
 * tell on a cursor over the shared bytes, and open checks the stream's channel count and rate.
 * read turns each block of planar float samples into interleaved stereo frames through a
 * StereoMap. When looping, read seeks back to the start at the end of each pass, so the caller
 * sees one endless stream.
 */
#include "platform/core/audio/ogg_decoder.h"

#include "platform/core/audio/sample_rates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

size_t readCallback(void* ptr, size_t size, size_t nmemb, void* source) {
    auto* c = static_cast<OggFrameSource::Cursor*>(source);
    if (size == 0) return 0;
    size_t left = c->bytes->size() - c->pos;
    // Only whole items are copied; when fewer than size bytes are left, the read returns 0, which
    // the library treats as the end.
    size_t items = std::min(nmemb, left / size);
    if (items == 0) return 0;
    std::memcpy(ptr, c->bytes->data() + c->pos, items * size);
    c->pos += items * size;
    return items;
}

int seekCallback(void* source, ogg_int64_t offset, int whence) {
    auto* c = static_cast<OggFrameSource::Cursor*>(source);
    const auto size = static_cast<ogg_int64_t>(c->bytes->size());
    ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(c->pos)
                       : whence == SEEK_END ? size
                                            : 0;
    ogg_int64_t target = base + offset;
    // A seek outside 0..size fails with -1 and leaves the position unchanged.
    if (target < 0 || target > size) return -1;
    c->pos = static_cast<size_t>(target);
    return 0;
}

long tellCallback(void* source) {
    return static_cast<long>(static_cast<OggFrameSource::Cursor*>(source)->pos);
}

// No close callback: the bytes belong to the cursor and are released with it.
const ov_callbacks kCallbacks = {readCallback, seekCallback, nullptr, tellCallback};

} // namespace

OggFrameSource::OggFrameSource(SharedBytes bytes, bool loop) : loop_(loop) {
    cursor_.bytes = std::move(bytes);
}

std::unique_ptr<OggFrameSource> OggFrameSource::open(SharedBytes bytes, bool loop) {
    if (!bytes) return nullptr;
    std::unique_ptr<OggFrameSource> src(new OggFrameSource(std::move(bytes), loop));
    if (ov_open_callbacks(&src->cursor_, &src->vf_, nullptr, 0, kCallbacks) != 0) {
        // Marks that vf_ was never opened, so the destructor skips ov_clear.
        src->failed_ = true;
        return nullptr;
    }
    vorbis_info* vi = ov_info(&src->vf_, -1);
    if (!vi || vi->channels < 1 || !sampleRateSupported(vi->rate)) return nullptr;
    src->rate_ = static_cast<int>(vi->rate);
    return src;
}

OggFrameSource::~OggFrameSource() {
    if (!failed_) ov_clear(&vf_);
}

int64_t OggFrameSource::totalFrames() {
    ogg_int64_t n = ov_pcm_total(&vf_, -1);
    // Returns -1 when the library cannot give a length.
    return n < 0 ? -1 : static_cast<int64_t>(n);
}

int OggFrameSource::read(float* dst, int frames) {
    int done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf_, &pcm, frames - done, &section);
        // A hole in the data is skipped and decoding continues.
        if (n == OV_HOLE) continue;
        if (n < 0) break;
        if (n == 0) {
            // A pass that gave nothing would loop forever.
            if (!loop_ || !passHadFrames_ || ov_pcm_seek(&vf_, 0) != 0) break;
            passHadFrames_ = false;
            continue;
        }
        vorbis_info* vi = ov_info(&vf_, section);
        const int channels = vi ? vi->channels : 0;
        if (channels < 1) break;
        // The map is rebuilt only when a section has a different channel count from the last one.
        if (channels != mapChannels_) {
            map_ = stereoMapFor(ChannelOrder::Vorbis, channels);
            mapChannels_ = channels;
        }
        for (long i = 0; i < n; ++i) {
            float l = 0, r = 0;
            for (int c = 0; c < channels; ++c) {
                l += pcm[c][i] * map_.left[c];
                r += pcm[c][i] * map_.right[c];
            }
            dst[(done + i) * 2] = l;
            dst[(done + i) * 2 + 1] = r;
        }
        done += static_cast<int>(n);
        passHadFrames_ = true;
    }
    return done;
}
