/*
 * Starts all three layer tables with 256 empty slots, bounds-checks glyph lookups, and takes the
 * line height from the space glyph's face height.
 */
#include "bitmapfont/private_bitmap_font.h"

TPrivateBitmapFont::TPrivateBitmapFont()
    : Shadow(kSmallGlyphTable), Border(kSmallGlyphTable), Face(kSmallGlyphTable) {}

TBitMapChar* TPrivateBitmapFont::GlyphAt(const TGlyphTable& table, int code) {
    if (code < 0 || code >= static_cast<int>(table.size())) return nullptr;
    return table[static_cast<size_t>(code)].get();
}

int TPrivateBitmapFont::LineHeight() const {
    const TBitMapChar* space = GlyphAt(Face, 32);
    return space ? space->DrawHeight : 0;
}
