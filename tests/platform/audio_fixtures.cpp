/*
 * Test helpers for the audio tests. A fake backend records each reported event and counts device
 * opens, and the builders produce WAV and Ogg Vorbis file bytes in memory. makeWav writes a
 * 44-byte PCM header followed by the sample bytes. makeFloatWav reuses it by copying float bit
 * patterns and changing the format tag. makeOgg passes the encoder's header packets, then the
 * sample blocks, to libogg, and flushes the pages at the start and at the end of the stream.
 */
#include "audio_fixtures.h"

#include "platform/text.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

// Joins the op names with single spaces, for example "play pause", and gives "" when no events
// were recorded.
std::string FakeAudioBackend::ops() const {
    std::string out;
    for (const auto& e : events)
        out += (out.empty() ? "" : " ") + e.op;
    return out;
}

void FakeAudioBackend::audioEvent(const char* op, int channel, const Text& clip, float volume,
                                  float pan) {
    events.push_back({op, channel, toUtf8(clip), volume, pan});
}

// Counts every attempt, even a failed one. The rate is written only when a device exists;
// returning false leaves the caller on the null sink.
bool FakeAudioBackend::openAudioDevice(int& sampleRate) {
    ++deviceOpens;
    if (hasDevice) sampleRate = deviceRate;
    return hasDevice;
}

namespace {

// Writes the lowest byte first. For example, -200 as 2 bytes is 0x38 0xFF, so negative samples
// come out as the low bytes of their two's complement.
void putLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// flush forces out a page even when it is not full, while pageout gives only pages that are full.
// Flushing after the headers starts the audio packets on a new page.
void appendPages(std::string& out, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

} // namespace

// The RIFF size is 36 + data: 4 bytes for "WAVE", 24 for the fmt chunk and 8 for the data header.
// The format tag is at offset 20, channels at 22, rate at 24 and bits at 34. For 44100 Hz mono
// 16-bit, the byte rate is 88200 and the block size is 2.
std::string makeWav(int rate, int channels, int bits, const std::vector<int>& samples) {
    const int bytesPerSample = bits / 8;
    std::string data;
    for (int s : samples)
        putLe(data, static_cast<uint32_t>(s), bytesPerSample);
    std::string out = "RIFF";
    putLe(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * channels * bytesPerSample, 4);
    putLe(out, channels * bytesPerSample, 2);
    putLe(out, bits, 2);
    out += "data";
    putLe(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

// memcpy keeps each float's exact bits, NaN and infinity included, and makeWav writes all 4 of its
// bytes.
std::string makeFloatWav(int rate, const std::vector<float>& samples) {
    std::vector<int> bits;
    for (float v : samples) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(static_cast<int>(b));
    }
    std::string wav = makeWav(rate, 1, 32, bits);
    wav[20] = 3; // the format tag: 32-bit float
    return wav;
}

std::string makeOgg(int rate, int channels, int frames,
                    const std::function<float(int, int)>& sample) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Encodes at VBR quality 0.5; a failed set-up throws, so a test fails rather than getting
    // empty bytes.
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0)
        throw std::runtime_error("vorbis encoder set-up failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);

    std::string out;
    ogg_packet header, comment, code;
    // The three Vorbis header packets must come before any audio packet.
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    appendPages(out, os, true);

    constexpr int kBlock = 1024;
    // Blocks of samples, then an empty one that ends the stream.
    for (int at = 0;; at += kBlock) {
        // Once at passes frames, n is 0, so the loop ends with one empty write; frames = 0 goes
        // straight to it.
        const int n = std::max(0, std::min(kBlock, frames - at));
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    buf[c][i] = sample(c, at + i);
        }
        // A write of 0 samples tells the encoder the input has ended, so it gives out its last
        // blocks.
        vorbis_analysis_wrote(&vd, n);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                appendPages(out, os, false);
            }
        }
        if (n == 0) break;
    }
    // The last flush writes out the final page, which is not yet full.
    appendPages(out, os, true);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
