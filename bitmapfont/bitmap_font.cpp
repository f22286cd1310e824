#include "bitmapfont/bitmap_font.h"

TBitmapFont::TBitmapFont() = default;

int TBitmapFont::Load(const Text& path, int imageFlags) { return 0; }

int TBitmapFont::DrawText(const Text& text, float x, float y, int applyBlend, int align) {
    return 0;
}

int TBitmapFont::GetTxtWidth(const Text& text) { return 0; }

int TBitmapFont::GetFontHeight() { return 0; }

int TBitmapFont::SetDrawShadow(int on) { return 0; }

int TBitmapFont::SetDrawBorder(int on) { return 0; }
