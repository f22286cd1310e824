/*
 * Encodes a stereo Sound into an Ogg Vorbis file in one pass. It sets up a two-channel VBR
 * encoder, writes the three header packets as flushed pages, then feeds samples in chunks of up to
 * 4096 frames and writes each page until the end-of-stream page. Write failures are gathered in
 * one flag instead of stopping the encode, so every encoder and stream state is still cleared and
 * the result tells whether all bytes reached the file.
 */
#include "tools/sounds/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace sounds {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// True only when both header and body were written in full.
bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) == std::size_t(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == std::size_t(page.body_len);
}

} // namespace

bool writeOggVorbis(const std::string& path, const Sound& sound, float quality, int serial) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only the info struct has been set up, so it is the only one cleared.
    if (vorbis_encode_init_vbr(&info, 2, kRate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "frimbel_sounds");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        ok = writePage(file.get(), page) && ok;

    const std::size_t chunk = 4096;
    std::size_t pos = 0;
    bool eos = false;
    while (!eos) {
        std::size_t n = std::min(chunk, sound.frames() - pos);
        // Once every frame is in, writing zero frames marks the end of input; the loop keeps
        // draining until that end reaches a page.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // Channel 0 takes left and channel 1 takes right, n frames each.
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = sound.left[pos + i];
                buffer[1][i] = sound.right[pos + i];
            }
            vorbis_analysis_wrote(&dsp, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                // The end-of-stream page sets eos, which stops page output and ends the outer
                // loop.
                while (!eos && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = writePage(file.get(), page) && ok;
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

} // namespace sounds
