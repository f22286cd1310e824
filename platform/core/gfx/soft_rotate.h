// Rotated draws of a picture straight into a 32-bit surface in one pass:
// no rotated copy and no fill per draw. The pixels are those the software
// renderer makes for the same draw (its smoothed rotation into a zeroed
// copy, then a blit of that copy), computed pixel by pixel on the target.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

// A convex polygon around every texel of a picture that is not fully
// clear, as half-planes nx * x + ny * y <= c over texel corners (x to the
// right, y down). A turned draw visits only the target pixels whose sample
// falls near it. Empty when every texel is clear.
struct TurnOutline {
    struct Edge {
        double nx, ny, c;
    };
    std::vector<Edge> edges;
};
// The outline from each row's first and last column that is not clear
// (first > last for a row that is all clear).
TurnOutline turnOutlineOf(const std::vector<int>& firstOfRow, const std::vector<int>& lastOfRow);

struct SoftRotatedDraw {
    // The picture: ARGB8888 words, pitch in bytes.
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    // The rectangle holding every texel whose alpha is above 0; a negative
    // size when not known.
    int litX = 0, litY = 0, litW = -1, litH = -1;
    // The picture's outline; null when not known.
    const TurnOutline* outline = nullptr;
    // Where the upright picture would lie, its corner and size as the
    // renderer takes them (whole pixels, cut toward zero).
    int destX = 0, destY = 0, destW = 0, destH = 0;
    double degrees = 0;             // clockwise
    float centerX = 0, centerY = 0; // the pivot, from the corner
    bool flipX = false, flipY = false;
    bool smooth = false; // bilinear, else the nearest texel
    bool add = false;    // additive, else alpha blending
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;
    // The clip on the target (inside it).
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// Whether the one-pass draw gives this draw's pixels: a picture drawn at
// its own size, at an angle that is no multiple of 90 degrees, onto an
// ARGB8888 or XRGB8888 surface. Other draws are left to the renderer.
bool softRotatedDrawCovers(const SoftRotatedDraw& draw, const SDL_Surface* target);
// Draws it (only when covered), in the form chosen at start.
void softRotatedDraw(const SoftRotatedDraw& draw, SDL_Surface* target);

// The forms of the draw's row loop, each giving the same bytes: four pixels
// a step on the plain lanes; four a step on the build's lanes (SSE2, or
// their plain twin); eight a step on the wide lanes (AVX2 where the
// processor has it, or their plain twin). The program takes the widest
// vector form the processor runs.
enum class TurnForm { Plain, Four, Eight };
// Whether this build and this processor run the form.
bool turnFormRuns(TurnForm form);
TurnForm turnFormChosen();
// "plain", "sse2", "avx2" or the plain twin's name.
const char* turnFormName(TurnForm form);
// The draw in the given form (one that runs here).
void softRotatedDrawAs(TurnForm form, const SoftRotatedDraw& draw, SDL_Surface* target);
