// A bitmap font: pre-rendered glyph images in shadow, border and face layers,
// read from an .fmf file, with its kerning.
#pragma once

#include "bitmapfont/font_kerning.h"
#include "bitmapfont/geometry.h"
#include "bitmapfont/private_bitmap_font.h"
#include "bitmapfont/render_errors.h"
#include "bitmapfont/text_effects.h"
#include "platform/image.h"
#include "platform/stream.h"
#include "platform/text.h"

#include <cstdint>
#include <memory>
#include <optional>

class TBitmapFont {
  public:
    TFontKerning Kerning;
    int UseMask = 0; // not 0: face images are read with the mask colour
    int MaskColorRed = 0;
    int MaskColorGreen = 0;
    int MaskColorBlue = 0;
    int PhisicalPixelRounding = 0;                 // not 0: face and border snap to display pixels
    std::shared_ptr<iTextRendererFXBase> RenderFX; // first effect of the chain
    TPrivateBitmapFont PrivateData;

    TBitmapFont();
    TBitmapFont(const TBitmapFont&) = delete;
    TBitmapFont& operator=(const TBitmapFont&) = delete;

    int SetDrawShadow(int on);
    int GetDrawShadow() const;
    int SetDrawBorder(int on);
    int GetDrawBorder() const;
    int SetProgressFunction(TProgressFunction progress);
    // Reads a font file (a path, or an open stream from its position) into
    // the glyph tables; always 0, success shows as FontLoaded. Raises
    // TBitmapFontLoadException for an unknown layer tag.
    int Load(const Text& url, int imageFlags);
    int Load(const ByteStream& url, int imageFlags);
    int FontLoaded() const;
    // align 1 centres on x, 2 ends at x, anything else starts at x;
    // applyBlend 1 uses the layers' own blend modes.
    int DrawText(const Text& text, float x, float y, int applyBlend, uint8_t align);
    int DrawTextMaxWidth(const Text& text, float x, float y, double maxWidth, int applyBlend);
    // Width in pixels at scale 1.
    int GetTxtWidth(const Text& text);
    // The space glyph's face DrawHeight, 0 without one.
    int GetFontHeight();
    Image GetFaceImage(uint8_t code);
    Image GetBorderImage(uint8_t code);
    Image GetShadowImage(uint8_t code);
    std::optional<TRectangle> GetFaceInfo(uint8_t code);
    std::optional<TRectangle> GetBorderInfo(uint8_t code);
    std::optional<TRectangle> GetShadowInfo(uint8_t code);
    int GetCharOffset(uint8_t code);
    TDrawingPoint GetCharBorderOffset(uint8_t code);
    TDrawingPoint GetCharShadowOffset(uint8_t code);
    int SetFaceBlend(int mode);
    int GetFaceBlend() const;
    int SetBorderBlend(int mode);
    int GetBorderBlend() const;
    int SetShadowBlend(int mode);
    int GetShadowBlend() const;
};
