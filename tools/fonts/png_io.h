// PNG encoding and decoding of RGBA pictures in memory.
#pragma once

#include "rgba_image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fonts {

// Encodes the picture as an 8-bit RGBA PNG without time or text chunks, so the
// same picture always gives the same bytes.
std::vector<uint8_t> encodePng(const RgbaImage& image);

// Decodes a PNG (any colour type) into RGBA; nothing on a damaged stream.
std::optional<RgbaImage> decodePng(std::span<const uint8_t> bytes);

// Writes a picture as a PNG file; false when the file cannot be written.
bool writePngFile(const std::string& path, const RgbaImage& image);

} // namespace fonts
