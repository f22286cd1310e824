// Writes a bitmap font file: one record per glyph layer, shadow, border and
// face for each character in turn.
#pragma once

#include "font_specs.h"

#include <string>

namespace fonts {

// Renders every covered character of the font and writes the file; throws
// std::runtime_error on a rendering or write failure.
void writeFontFile(const FontSpec& spec, const std::string& path);

} // namespace fonts
