// The window icon: an .ico file with one 32x32 32-bit entry (BMP form with
// its AND mask).
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"

namespace {

// Little-endian writers: the low byte goes first, as the .ico and BMP headers need.
void put16(std::vector<uint8_t>& v, unsigned x) {
    v.push_back(x & 255);
    v.push_back((x >> 8) & 255);
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xffff);
    put16(v, x >> 16);
}

} // namespace

void writeIcon(Output& out) {
    Pic pic(32, 32);
    drawBeetle(pic.cr, kBeetleColor[1], 16, 17, 0.68);
    cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.95);
    snowflake(pic.cr, 26, 6, 5, 0, 1.3);
    // Flushing before reading the pixels makes cairo finish any pending drawing on the surface.
    cairo_surface_flush(pic.surface);
    const unsigned char* data = cairo_image_surface_get_data(pic.surface);
    int stride = cairo_image_surface_get_stride(pic.surface);

    const int size = 32, maskRow = 4;
    // 40-byte header + 32·32·4 colour bytes + 32 rows of 4 mask bytes = 4264.
    uint32_t imageBytes = 40 + size * size * 4 + size * maskRow;
    std::vector<uint8_t> ico;
    put16(ico, 0); // reserved
    put16(ico, 1); // icon
    put16(ico, 1); // one entry
    ico.push_back(size);
    ico.push_back(size);
    ico.push_back(0); // no palette
    ico.push_back(0);
    put16(ico, 1);  // planes
    put16(ico, 32); // bits per pixel
    put32(ico, imageBytes);
    // The image starts after the 6-byte directory and its single 16-byte entry.
    put32(ico, 6 + 16);
    // BITMAPINFOHEADER: height counts the colour and the mask halves
    put32(ico, 40);
    put32(ico, size);
    put32(ico, size * 2);
    put16(ico, 1);
    put16(ico, 32);
    put32(ico, 0);
    put32(ico, size * size * 4 + size * maskRow);
    put32(ico, 0);
    put32(ico, 0);
    put32(ico, 0);
    put32(ico, 0);
    std::vector<uint8_t> mask;
    // BMP rows run bottom-up, hence y from 31 down; cairo's ARGB32 pixels are premultiplied and
    // read here as native 32-bit words, so the low byte is blue and the bytes go out as B, G, R,
    // A.
    for (int y = size - 1; y >= 0; --y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint32_t bits = 0;
        for (int x = 0; x < size; ++x) {
            uint32_t p = row[x], a = p >> 24;
            // Undoes premultiplication with rounding: a = 128, c = 64 gives (16320 + 64) / 128 =
            // 128; zero alpha gives 0, and the min caps any result above 255.
            auto un = [&](uint32_t c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
            ico.push_back(uint8_t(un(p & 255)));
            ico.push_back(uint8_t(un((p >> 8) & 255)));
            ico.push_back(uint8_t(un((p >> 16) & 255)));
            ico.push_back(uint8_t(a));
            // A mask bit is set where alpha is under half, the leftmost pixel in the top bit; the
            // four bytes go out high first, so pixel 0 is the first byte's top bit.
            if (a < 128) bits |= 1u << (31 - x);
        }
        for (int b = 3; b >= 0; --b)
            mask.push_back(uint8_t(bits >> (b * 8)));
    }
    ico.insert(ico.end(), mask.begin(), mask.end());
    out.raw("icon32.ico", ico);
}
