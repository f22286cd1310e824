// Drawing a text in its three layers: DrawText, DrawTextLine and the passes.
#include "bitmapfont/text_draw.h"

#include "bitmapfont/bitmap_font.h"
#include "platform/degree_math.h"
#include "platform/display.h"
#include "platform/render2d.h"

#include <climits>
#include <cmath>

namespace {

// Maps a layer number to its glyph table. Any value other than Shadow or Border, Face included,
// gives the face table.
const TGlyphTable& layerTable(const TPrivateBitmapFont& p, int layer) {
    switch (layer) {
    case eDrawCharStatus::Shadow:
        return p.Shadow;
    case eDrawCharStatus::Border:
        return p.Border;
    default:
        return p.Face;
    }
}

// Chooses the effect's per-layer call the same way layerTable chooses a table, so an unknown layer
// gets the face call.
int callEffect(iTextRendererFXBase& fx, int layer, TDrawCharAction& action) {
    switch (layer) {
    case eDrawCharStatus::Shadow:
        return fx.DrawShadowChar(action);
    case eDrawCharStatus::Border:
        return fx.DrawBorderChar(action);
    default:
        return fx.DrawFaceChar(action);
    }
}

// Places and scales the glyph to whole display pixels under a virtual
// resolution, then restores the virtual size and the scale.
void drawPixelRounded(const Image& image, const TDrawingPoint& q, float sx, float sy) {
    const int vw = virtualWidth(), vh = virtualHeight();
    const int w = displayWidth(), h = displayHeight();
    const int iw = imagePixelWidth(image), ih = imagePixelHeight(image);
    // Converts the virtual position to display pixels: X 100 under a virtual width of 800 on a
    // 1600-pixel display gives 200.
    const double px = static_cast<double>(q.X) * w / vw;
    const double py = static_cast<double>(q.Y) * h / vh;
    // A one-to-one virtual size lets the rounded pixel values be drawn as they are.
    setVirtualSize(w, h);
    // The scale is chosen so the glyph spans a whole number of display pixels. With scale 1.25,
    // equal virtual and display widths and a 10-pixel image, 12.5 rounds to 13, so kx is 1.3.
    const double kx =
        static_cast<double>(RoundHalfAway(static_cast<double>(sx) * w / vw * iw)) / iw;
    const double ky =
        static_cast<double>(RoundHalfAway(static_cast<double>(sy) * h / vh * ih)) / ih;
    setDrawScale(static_cast<float>(kx), static_cast<float>(ky));
    drawImageFrame(image, static_cast<float>(RoundHalfAway(px)),
                   static_cast<float>(RoundHalfAway(py)), 0);
    // Puts back the caller's virtual size and the unrounded scale.
    setVirtualSize(vw, vh);
    setDrawScale(sx, sy);
}

} // namespace

TDrawingPoint RotatePoint(float angle, const TDrawingPoint& point, const TDrawingPoint& centre) {
    // Only the point's distance from the centre is kept; its own direction is dropped, and the
    // distance is laid along the angle.
    if (angle >= -0.01f && angle <= 0.01f) return MakeDrawingPoint(point.X, point.Y);
    const double dx = static_cast<double>(point.X) - centre.X;
    const double dy = static_cast<double>(point.Y) - centre.Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    return MakeDrawingPoint(static_cast<float>(centre.X + d * cosDeg(angle)),
                            static_cast<float>(centre.Y + d * sinDeg(angle)));
}

int RoundHalfAway(double value) {
    // Adding half in the sign's direction and then truncating rounds away from zero. For example,
    // -1.4 becomes -1.9, which truncates to -1.
    const double sign = value > 0 ? 1.0 : value < 0 ? -1.0 : 0.0;
    return TruncateToInt(value + 0.5 * sign);
}

int TruncateToInt(double value) {
    // NaN fails every comparison, so it has to be caught before the range checks and the cast.
    if (std::isnan(value)) return 0;
    // INT_MAX converts to double exactly, so values from it upward are clamped instead of
    // overflowing the cast.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int TBitmapFont::DrawText(const Text& text, float x, float y, int applyBlend, uint8_t align) {
    float sx, sy;
    // The measured width is multiplied by the current draw scale, so the alignment shifts by the
    // drawn width.
    getDrawScale(sx, sy);
    // An align of 1 centres the text on x and 2 ends it at x; any other value draws from x. Width
    // 40 at scale 2 gives w 80, so text centred at x 100 starts at 60.
    if (align == 1 || align == 2) {
        const int w = TruncateToInt(static_cast<float>(GetTxtWidth(text)) * sx);
        x = align == 1 ? x - static_cast<float>(w) * 0.5f : x - static_cast<float>(w);
    }
    PrivateData.DrawTextLine(text, x, y, applyBlend, *this);
    return 0;
}

int TPrivateBitmapFont::DrawTextLine(const Text& text, float x, float y, int applyBlend,
                                     TBitmapFont& font) {
    const TextRunNote run(text);
    // Effects get the begin call before any state is saved and the end call after the blend mode
    // is restored.
    if (font.RenderFX) {
        TDrawTextAction begin{text, x, y, &font};
        font.RenderFX->DrawTextBegin(begin);
    }
    // The blend mode, scale and rotation are saved once per line. The layer passes read the scale
    // and rotation from here.
    RenderStatus.OldBlend = getBlendMode();
    getDrawScale(RenderStatus.ScaleX, RenderStatus.ScaleY);
    RenderStatus.Rotation = getDrawRotation();
    // Shadow is drawn first, then border, then face, so each later layer covers the earlier ones.
    // When applyBlend is not 1, every pass uses the caller's blend mode.
    if (DrawShadow != 0) {
        if (applyBlend == 1) setBlendMode(ShadowBlend);
        DrawShadowText(text, x, y, font);
    }
    if (DrawBorder != 0) {
        if (applyBlend == 1) setBlendMode(BorderBlend);
        DrawBorderText(text, x, y, font);
    }
    if (applyBlend == 1) setBlendMode(FaceBlend);
    DrawFaceText(text, x, y, font);
    setBlendMode(RenderStatus.OldBlend);
    if (font.RenderFX) {
        TDrawTextAction end{text, x, y, &font};
        font.RenderFX->DrawTextEnd(end);
    }
    return 0;
}

int TPrivateBitmapFont::DrawFaceText(const Text& text, float x, float y, TBitmapFont& font) {
    return DrawLayerText(eDrawCharStatus::Face, text, x, y, font);
}

int TPrivateBitmapFont::DrawBorderText(const Text& text, float x, float y, TBitmapFont& font) {
    return DrawLayerText(eDrawCharStatus::Border, text, x, y, font);
}

int TPrivateBitmapFont::DrawShadowText(const Text& text, float x, float y, TBitmapFont& font) {
    return DrawLayerText(eDrawCharStatus::Shadow, text, x, y, font);
}

// Every pass advances by the face glyphs, so the layers of a character line
// up. A line feed starts the rest of the text one line below this line's
// start, which is also the new line's rotation centre.
int TPrivateBitmapFont::DrawLayerText(int layer, const Text& text, float x, float y,
                                      TBitmapFont& font) {
    // The scale and rotation come from the status saved by DrawTextLine, so this pass must run
    // inside DrawTextLine.
    const TGlyphTable& table = layerTable(*this, layer);
    const float sx = RenderStatus.ScaleX, sy = RenderStatus.ScaleY, r = RenderStatus.Rotation;
    const float hkf = font.Kerning.GetHKerning(), vkf = font.Kerning.GetVKerning();
    TDrawingPoint centre = MakeDrawingPoint(x, y);
    TDrawingPoint pen = MakeDrawingPoint(x, y);
    for (char16_t unit : text) {
        int c = unit;
        // The size check uses the face table even in the shadow and border passes. Codes beyond it
        // are skipped without advancing the pen.
        if (c >= static_cast<int>(Face.size())) continue;
        if (c == 10) {
            // A line height of 16 with vertical kerning 2 at scale 1.5 moves the centre down by 24
            // + 3 = 27.
            centre = MakeDrawingPoint(centre.X,
                                      centre.Y + static_cast<float>(LineHeight()) * sy + vkf * sy);
            pen = MakeDrawingPoint(centre.X, centre.Y);
            continue;
        }
        const TBitMapChar* glyph = GlyphAt(table, c);
        // A character without a glyph or image in this layer is skipped, and the pen does not
        // advance for it.
        if (!glyph || !glyph->Image) continue;
        const TDrawingPoint q = RotatePoint(r, pen, centre);
        if (!font.RenderFX) {
            // Pixel rounding applies only to the face and border layers; shadows are drawn at the
            // rotated position as it is.
            if (layer != eDrawCharStatus::Shadow && font.PhisicalPixelRounding != 0)
                drawPixelRounded(glyph->Image, q, sx, sy);
            else
                drawImageFrame(glyph->Image, q.X, q.Y, 0);
        } else {
            // Each effect in the chain gets the same action in turn, so a later effect sees the
            // earlier effects' changes to the code, the position and Handled.
            TDrawCharAction action{c, q.X, q.Y, sx, sy, &font, 0, layer};
            for (iTextRendererFXBase* fx = font.RenderFX.get(); fx; fx = fx->ChainFX.get())
                callEffect(*fx, layer, action);
            // An effect may replace the character, and both the glyph drawn and the advance then
            // follow the new code. On this path the glyph is drawn at the action's position, with
            // no pixel rounding.
            c = action.Char;
            const TBitMapChar* chosen = GlyphAt(table, c);
            if (action.Handled == 0 && chosen && chosen->Image)
                drawImageFrame(chosen->Image, action.X, action.Y, 0);
        }
        // The advance is the face width plus the horizontal kerning, both scaled: width 10,
        // kerning 1 and scale 2 give 22.
        if (const TBitMapChar* face = GlyphAt(Face, c))
            pen.X = pen.X + static_cast<float>(face->Charwidth) * sx + hkf * sx;
    }
    return 0;
}
