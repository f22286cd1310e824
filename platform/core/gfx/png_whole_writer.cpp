// PNG written in one piece: the rows filtered as libpng chooses its filters
// (the smallest sum of the bytes taken as signed), then the whole image
// deflated at once by libdeflate, which at the high levels packs as tightly
// as zlib in a fraction of the time.
#include "platform/core/gfx/picture_codec.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The filter types of a PNG row.
enum Filter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilters };

// What a filtered byte adds to the choice: its distance from 0 as a signed byte.
inline unsigned weight(uint8_t v) {
    return v < 128 ? v : 256u - v;
}

inline uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The sum of the filtered bytes' weights.
unsigned long weightOf(const uint8_t* v, size_t n) {
    unsigned long sum = 0;
    for (size_t x = 0; x < n; ++x)
        sum += weight(v[x]);
    return sum;
}

// Filters one row of `n` bytes (`bpp` a pixel; `up` the row above, zeros for
// the first) by every type into out[type], and returns the type to keep.
// Each type is one plain pass over the row, the first pixel (which has
// nothing to its left) apart, so the passes run many bytes at a time.
Filter filterRow(const uint8_t* row, const uint8_t* up, size_t n, size_t bpp,
                 uint8_t* const out[kFilters]) {
    const size_t lead = std::min(bpp, n);
    for (size_t x = 0; x < lead; ++x) {
        out[kNone][x] = row[x];
        out[kSub][x] = row[x];
        out[kUp][x] = static_cast<uint8_t>(row[x] - up[x]);
        out[kAverage][x] = static_cast<uint8_t>(row[x] - (up[x] >> 1));
        out[kPaeth][x] = static_cast<uint8_t>(row[x] - paeth(0, up[x], 0));
    }
    const uint8_t* left = row - bpp;
    const uint8_t* upLeft = up - bpp;
    std::copy(row + lead, row + n, out[kNone] + lead);
    for (size_t x = lead; x < n; ++x)
        out[kSub][x] = static_cast<uint8_t>(row[x] - left[x]);
    for (size_t x = lead; x < n; ++x)
        out[kUp][x] = static_cast<uint8_t>(row[x] - up[x]);
    for (size_t x = lead; x < n; ++x)
        out[kAverage][x] = static_cast<uint8_t>(row[x] - ((left[x] + up[x]) >> 1));
    for (size_t x = lead; x < n; ++x)
        out[kPaeth][x] = static_cast<uint8_t>(row[x] - paeth(left[x], up[x], upLeft[x]));
    int best = kNone;
    unsigned long least = weightOf(out[kNone], n);
    for (int t = kSub; t < kFilters; ++t) {
        const unsigned long sum = weightOf(out[t], n);
        if (sum < least) {
            least = sum;
            best = t;
        }
    }
    return static_cast<Filter>(best);
}

void putBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Writes one chunk: length, type, data and the CRC of type and data.
bool writeChunk(const ByteStream& stream, const char type[4], const uint8_t* data, size_t n) {
    std::vector<uint8_t> head;
    putBigEndian32(head, static_cast<uint32_t>(n));
    head.insert(head.end(), type, type + 4);
    uint32_t crc = libdeflate_crc32(0, type, 4);
    if (n > 0) crc = libdeflate_crc32(crc, data, n); // a null buffer would restart it
    std::vector<uint8_t> tail;
    putBigEndian32(tail, crc);
    return writeBytes(stream, head.data(), head.size()) &&
           (n == 0 || writeBytes(stream, data, n)) && writeBytes(stream, tail.data(), tail.size());
}

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// A large IDAT is cut into chunks of this size, as encoders commonly do.
constexpr size_t kIdatChunk = size_t{1} << 20;

} // namespace

bool encodePngWhole(const PixelBufferObj& buf, const ByteStream& stream, int compression) {
    if (!stream || buf.width <= 0 || buf.height <= 0 || !buf.pixels) return false;
    const bool rgb = pixelsOpaque(buf);
    const size_t bpp = rgb ? 3 : 4;
    const size_t rowBytes = static_cast<size_t>(buf.width) * bpp;
    const size_t height = static_cast<size_t>(buf.height);

    // Each row: its filter type, then the filtered bytes.
    std::unique_ptr<uint8_t[]> filtered(new uint8_t[(rowBytes + 1) * height]);
    std::vector<uint8_t> rows(rowBytes * 2, 0); // this row and the one above, packed
    std::vector<uint8_t> scratch(rowBytes * kFilters);
    uint8_t* const out[kFilters] = {&scratch[0], &scratch[rowBytes], &scratch[2 * rowBytes],
                                    &scratch[3 * rowBytes], &scratch[4 * rowBytes]};
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = &rows[(y % 2) * rowBytes];
        const uint8_t* up = &rows[((y + 1) % 2) * rowBytes];
        const uint8_t* src = buf.pixels + y * static_cast<size_t>(buf.pitch);
        if (rgb) {
            for (int x = 0; x < buf.width; ++x) {
                row[x * 3] = src[x * 4];
                row[x * 3 + 1] = src[x * 4 + 1];
                row[x * 3 + 2] = src[x * 4 + 2];
            }
        } else {
            std::copy(src, src + rowBytes, row);
        }
        const Filter type = filterRow(row, up, rowBytes, bpp, out);
        uint8_t* to = &filtered[y * (rowBytes + 1)];
        to[0] = type;
        std::copy(out[type], out[type] + rowBytes, to + 1);
    }

    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(std::clamp(compression, 0, 9)));
    if (!compressor) return false;
    const size_t plain = (rowBytes + 1) * height;
    std::unique_ptr<uint8_t[]> packed(
        new uint8_t[libdeflate_zlib_compress_bound(compressor.get(), plain)]);
    const size_t packedBytes =
        libdeflate_zlib_compress(compressor.get(), filtered.get(), plain, packed.get(),
                                 libdeflate_zlib_compress_bound(compressor.get(), plain));
    if (packedBytes == 0) return false;

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian32(header, static_cast<uint32_t>(buf.width));
    putBigEndian32(header, static_cast<uint32_t>(buf.height));
    // 8 bits a sample, RGB (2) or RGBA (6), deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(rgb ? 2 : 6), 0, 0, 0});
    bool ok = writeBytes(stream, kSignature, sizeof kSignature) &&
              writeChunk(stream, "IHDR", header.data(), header.size());
    for (size_t at = 0; ok && at < packedBytes; at += kIdatChunk)
        ok = writeChunk(stream, "IDAT", packed.get() + at, std::min(kIdatChunk, packedBytes - at));
    return ok && writeChunk(stream, "IEND", nullptr, 0);
}
