// Text effects: a chain of objects that may watch or replace the drawing of
// each glyph. The base does nothing.
#pragma once

#include "platform/text.h"

#include <memory>

class TBitmapFont;

// Argument of the per-text calls.
struct TDrawTextAction {
    ::Text Text;
    float X = 0.0f;
    float Y = 0.0f;
    TBitmapFont* Font = nullptr;
};

// Argument of the per-glyph calls; an effect may change it.
struct TDrawCharAction {
    int Char = 0;   // character code
    float X = 0.0f; // where the glyph is to be drawn
    float Y = 0.0f;
    float CurrentScaleX = 0.0f;
    float CurrentScaleY = 0.0f;
    TBitmapFont* font = nullptr;
    int Handled = 0; // not 0: the effect has drawn the glyph itself
    int Status = 0;  // the layer, an eDrawCharStatus value
};

class iTextRendererFXBase {
  public:
    std::shared_ptr<iTextRendererFXBase> ChainFX; // the next effect

    virtual ~iTextRendererFXBase() = default;
    virtual int DrawTextBegin(TDrawTextAction& action);
    virtual int DrawTextEnd(TDrawTextAction& action);
    virtual int DrawShadowChar(TDrawCharAction& action);
    virtual int DrawBorderChar(TDrawCharAction& action);
    virtual int DrawFaceChar(TDrawCharAction& action);
};
