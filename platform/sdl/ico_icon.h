// Reading a window icon from the bytes of an .ico file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct IconPicture {
    int width = 0;
    int height = 0;
    // width * height pixels, 4 bytes each in the order R G B A, top row first.
    std::vector<uint8_t> rgba;
};

// Picks the 32x32 entry, else the largest, and decodes it (a PNG payload or a
// 32-bit BMP with its AND mask). Entries that cannot be decoded give way to
// the next in that order; nothing when none can.
std::optional<IconPicture> decodeIcoIcon(const uint8_t* data, size_t size);
