/*
 * Holds the one shared drawing state and the setters and getters over it. Colours are clamped to
 * 0..255 as they are set; alpha, blend mode, rotation, scale and clip are stored exactly as given
 * and are interpreted by whoever draws. resetDrawState sets both the clip and the virtual size to
 * the back buffer's size. effectiveClip is the single place where the stored clip is cut to the
 * back buffer.
 */
#include "platform/core/gfx/draw_state.h"

#include "platform/core/gfx/render_core.h"
#include "platform/render2d.h"

#include <algorithm>
#include <cstdint>

DrawState gDrawState;

// Clamped on the way in, so getters never return a value outside 0..255: setDrawColor(300, -5,
// 128) stores 255, 0, 128.
void setDrawColor(int r, int g, int b) {
    gDrawState.red = std::clamp(r, 0, 255);
    gDrawState.green = std::clamp(g, 0, 255);
    gDrawState.blue = std::clamp(b, 0, 255);
}

void getDrawColor(int& r, int& g, int& b) {
    r = gDrawState.red;
    g = gDrawState.green;
    b = gDrawState.blue;
}

int getDrawColorRed() {
    return gDrawState.red;
}
void setDrawAlpha(float a) {
    gDrawState.alpha = a;
}
float getDrawAlpha() {
    return gDrawState.alpha;
}
void setBlendMode(int mode) {
    gDrawState.blendMode = mode;
}
int getBlendMode() {
    return gDrawState.blendMode;
}
void setDrawRotation(float degrees) {
    gDrawState.rotation = degrees;
}
float getDrawRotation() {
    return gDrawState.rotation;
}

void setDrawScale(float sx, float sy) {
    gDrawState.scaleX = sx;
    gDrawState.scaleY = sy;
}

void getDrawScale(float& sx, float& sy) {
    sx = gDrawState.scaleX;
    sy = gDrawState.scaleY;
}

float getDrawScaleX() {
    return gDrawState.scaleX;
}
float getDrawScaleY() {
    return gDrawState.scaleY;
}

void setClipRect(int x, int y, int w, int h) {
    gDrawState.clipX = x;
    gDrawState.clipY = y;
    gDrawState.clipW = w;
    gDrawState.clipH = h;
}

void getClipRect(int& x, int& y, int& w, int& h) {
    x = gDrawState.clipX;
    y = gDrawState.clipY;
    w = gDrawState.clipW;
    h = gDrawState.clipH;
}

void setVirtualSize(int w, int h) {
    gDrawState.virtualW = w;
    gDrawState.virtualH = h;
}

int virtualWidth() {
    return gDrawState.virtualW;
}
int virtualHeight() {
    return gDrawState.virtualH;
}

// Default fields first, then both the clip and the virtual size are taken from the current back
// buffer, so a reset state clips to the whole screen.
void resetDrawState() {
    DrawState fresh;
    fresh.clipW = fresh.virtualW = render_core_width();
    fresh.clipH = fresh.virtualH = render_core_height();
    gDrawState = fresh;
}

// Intersects the stored clip with 0..width by 0..height of the back buffer: clip x -10, w 50 on a
// 1024-wide buffer gives x 0, w 40; clip x 2000, w 100 gives left 2000 and right 1024, so it
// returns false.
bool effectiveClip(int& x, int& y, int& w, int& h) {
    // 64-bit, since callers may pass rectangles far beyond the screen.
    int64_t left = std::max<int64_t>(gDrawState.clipX, 0);
    int64_t top = std::max<int64_t>(gDrawState.clipY, 0);
    int64_t right =
        std::min<int64_t>(int64_t{gDrawState.clipX} + gDrawState.clipW, render_core_width());
    int64_t bottom =
        std::min<int64_t>(int64_t{gDrawState.clipY} + gDrawState.clipH, render_core_height());
    // Nothing is written to the outputs when the intersection is empty.
    if (left >= right || top >= bottom) return false;
    x = static_cast<int>(left);
    y = static_cast<int>(top);
    w = static_cast<int>(right - left);
    h = static_cast<int>(bottom - top);
    return true;
}
