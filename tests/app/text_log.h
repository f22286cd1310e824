// Records the texts a font draws, where and with which font: set it as the
// font's RenderFX.
#pragma once

#include "bitmapfont/text_effects.h"

#include <string>
#include <vector>

class TextLog : public iTextRendererFXBase {
  public:
    struct Line {
        std::string text;
        float x, y;
        TBitmapFont* font;
    };
    std::vector<Line> lines;
    int DrawTextBegin(TDrawTextAction& a) override {
        lines.push_back({toUtf8(a.Text), a.X, a.Y, a.Font});
        return 0;
    }
};
