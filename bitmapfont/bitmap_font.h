// A bitmap font with shadow, border and face layers.
#pragma once

#include "platform/text.h"

class TBitmapFont {
  public:
    int FontLoaded = 0;

    TBitmapFont();
    int Load(const Text& path, int imageFlags);
    int DrawText(const Text& text, float x, float y, int applyBlend, int align);
    int GetTxtWidth(const Text& text);
    int GetFontHeight();
    int SetDrawShadow(int on);
    int SetDrawBorder(int on);
};
