// Render2D: drawing on the 1024x768 back buffer of the open display with one
// shared drawing state.
#pragma once

#include "platform/image.h"
#include "platform/pixelbuffer.h"
#include "platform/text.h"

// Blend modes by number.
constexpr int kBlendMask = 1;
constexpr int kBlendSolid = 2;
constexpr int kBlendAlpha = 3;
constexpr int kBlendLight = 4;
constexpr int kBlendShade = 5;

// Each component is clamped to 0..255 when set.
void setDrawColor(int r, int g, int b);
void getDrawColor(int& r, int& g, int& b);
int getDrawColorRed();
// Stored as given; drawing uses clamp(a, 0, 1).
void setDrawAlpha(float a);
float getDrawAlpha();
void setBlendMode(int mode);
int getBlendMode();
// Degrees; positive turns clockwise on screen.
void setDrawRotation(float degrees);
float getDrawRotation();
// Negative mirrors about the anchor, 0 draws nothing.
void setDrawScale(float sx, float sy);
void getDrawScale(float& sx, float& sy);
float getDrawScaleX();
float getDrawScaleY();
void setClipRect(int x, int y, int w, int h);
void getClipRect(int& x, int& y, int& w, int& h);
void setVirtualSize(int w, int h);
int virtualWidth();
int virtualHeight();
// Resets the drawing state to its defaults (white, alpha 1, mask, no
// rotation, scale 1, whole-display clip). openDisplay calls it.
void resetDrawState();

// Opaque black over the whole back buffer, ignoring the clip.
void clearBackBuffer();
// The image's anchor lands on (x, y).
void drawImageFrame(const Image& img, float x, float y, int frame);
// Pixel-exact (alpha >= 128), anchors at the given points, no transform.
// An image that is nothing never overlaps.
bool imagesOverlap(const Image& a, float ax, float ay, int af, const Image& b, float bx, float by,
                   int bf);
bool imagesOverlapTransformed(const Image& a, float ax, float ay, int af, float arot, float asx,
                              float asy, const Image& b, float bx, float by, int bf, float brot,
                              float bsx, float bsy);
// The back buffer as drawn so far this frame, alpha 255.
PixelBuffer grabBackBuffer(int x, int y, int w, int h);
// The same part of the back buffer saved as a PNG file at `path`
// (compression 0..9): copied at once, then encoded and written by background
// writers; shots of one path are written in the order taken, so the last one
// stays. Only when the shots waiting fill their memory bound does the call
// wait for the writers. The file is made afresh under a temporary name beside
// `path` and renamed onto it, never written through a link; one that cannot
// be written is lost. Every shot is written before the process ends.
void saveBackBufferPngLater(int x, int y, int w, int h, const Text& path, int compression);
void drawTextBuiltinFont(const Text& t, float x, float y);

// Marks the pictures drawn while it lives as the glyphs of one run of `text`
// drawn with a font: where the back end keeps a list of the drawing calls
// (the headless runner's --drawlog), the run stands there as one text line
// instead of its glyphs. Does nothing otherwise. Runs may nest; the outer
// one holds the glyphs.
class TextRunNote {
  public:
    explicit TextRunNote(const Text& text);
    ~TextRunNote();
    TextRunNote(const TextRunNote&) = delete;
    TextRunNote& operator=(const TextRunNote&) = delete;

  private:
    bool noted_;
};
