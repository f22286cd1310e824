/*
 * Provides TBitmapFont's layer and blend accessors; each setter stores its value into PrivateData
 * and returns 0. Each glyph query looks its code up in the face, border or shadow table through
 * TPrivateBitmapFont::GlyphAt. An empty slot yields no image, no rectangle, a zero offset point or
 * a zero advance, so the queries return these empty values before any load. Because the codes here
 * are uint8_t, only the first 256 slots of a table are ever reached.
 */
#include "bitmapfont/bitmap_font.h"

namespace {

// Nothing for an empty slot; otherwise the image handle stored in the glyph record.
Image imageOf(const TGlyphTable& table, uint8_t code) {
    const TBitMapChar* g = TPrivateBitmapFont::GlyphAt(table, code);
    return g ? g->Image : nullptr;
}

// X and Y come from the glyph's draw offset, and Width and Height from its drawn size.
std::optional<TRectangle> infoOf(const TGlyphTable& table, uint8_t code) {
    const TBitMapChar* g = TPrivateBitmapFont::GlyphAt(table, code);
    if (!g) return std::nullopt;
    return MakeRectangle(static_cast<float>(g->DrawOffsetX), static_cast<float>(g->DrawOffsetY),
                         static_cast<float>(g->DrawWidth), static_cast<float>(g->DrawHeight));
}

TDrawingPoint offsetOf(const TGlyphTable& table, uint8_t code) {
    const TBitMapChar* g = TPrivateBitmapFont::GlyphAt(table, code);
    if (!g) return MakeDrawingPoint(0.0f, 0.0f);
    return MakeDrawingPoint(static_cast<float>(g->DrawOffsetX), static_cast<float>(g->DrawOffsetY));
}

} // namespace

TBitmapFont::TBitmapFont() = default;

// Stored as given, with no check that it is 0 or 1.
int TBitmapFont::SetDrawShadow(int on) {
    PrivateData.DrawShadow = on;
    return 0;
}

int TBitmapFont::GetDrawShadow() const {
    return PrivateData.DrawShadow;
}

int TBitmapFont::SetDrawBorder(int on) {
    PrivateData.DrawBorder = on;
    return 0;
}

int TBitmapFont::GetDrawBorder() const {
    return PrivateData.DrawBorder;
}

int TBitmapFont::SetProgressFunction(TProgressFunction progress) {
    PrivateData.Progress = std::move(progress);
    return 0;
}

int TBitmapFont::FontLoaded() const {
    return PrivateData.FontLoaded;
}

Image TBitmapFont::GetFaceImage(uint8_t code) {
    return imageOf(PrivateData.Face, code);
}

Image TBitmapFont::GetBorderImage(uint8_t code) {
    return imageOf(PrivateData.Border, code);
}

Image TBitmapFont::GetShadowImage(uint8_t code) {
    return imageOf(PrivateData.Shadow, code);
}

std::optional<TRectangle> TBitmapFont::GetFaceInfo(uint8_t code) {
    return infoOf(PrivateData.Face, code);
}

std::optional<TRectangle> TBitmapFont::GetBorderInfo(uint8_t code) {
    return infoOf(PrivateData.Border, code);
}

std::optional<TRectangle> TBitmapFont::GetShadowInfo(uint8_t code) {
    return infoOf(PrivateData.Shadow, code);
}

// The advance comes from the face record only, whichever layers are drawn.
int TBitmapFont::GetCharOffset(uint8_t code) {
    const TBitMapChar* g = TPrivateBitmapFont::GlyphAt(PrivateData.Face, code);
    return g ? g->Charwidth : 0;
}

TDrawingPoint TBitmapFont::GetCharBorderOffset(uint8_t code) {
    return offsetOf(PrivateData.Border, code);
}

TDrawingPoint TBitmapFont::GetCharShadowOffset(uint8_t code) {
    return offsetOf(PrivateData.Shadow, code);
}

// Blend values are stored unchecked; all three layers start at 3.
int TBitmapFont::SetFaceBlend(int mode) {
    PrivateData.FaceBlend = mode;
    return 0;
}

int TBitmapFont::GetFaceBlend() const {
    return PrivateData.FaceBlend;
}

int TBitmapFont::SetBorderBlend(int mode) {
    PrivateData.BorderBlend = mode;
    return 0;
}

int TBitmapFont::GetBorderBlend() const {
    return PrivateData.BorderBlend;
}

int TBitmapFont::SetShadowBlend(int mode) {
    PrivateData.ShadowBlend = mode;
    return 0;
}

int TBitmapFont::GetShadowBlend() const {
    return PrivateData.ShadowBlend;
}
