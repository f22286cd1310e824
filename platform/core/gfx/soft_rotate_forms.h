// Inside the one-pass turned draw: the rows it has worked out, and the
// forms of its row loop, each built in a unit of its own with the lanes it
// names (see soft_rotate.h for the choice among them).
#pragma once

#include "platform/core/gfx/soft_rotate.h"

#include <cstdint>

// One row of a turned draw: the target pixels row[first..last], whose
// fixed-point source positions start at (sdx, sdy), all with their texels
// inside the picture.
struct TurnSpan {
    uint32_t* row;
    int first, last;
    int sdx, sdy;
};

// Draws the spans, the source positions stepping by (icos, isin) a pixel.
using TurnSpansFn = void (*)(const SoftRotatedDraw& d, bool targetHasAlpha, const TurnSpan* spans,
                             int count, int icos, int isin);

// Four pixels a step on the plain lanes, whatever the build.
void turnSpansPlain(const SoftRotatedDraw&, bool, const TurnSpan*, int, int, int);
// Four pixels a step on the build's lanes (SSE2, or their plain twin).
void turnSpansFour(const SoftRotatedDraw&, bool, const TurnSpan*, int, int, int);
// Eight pixels a step on the wide lanes (AVX2, or their plain twin).
void turnSpansEight(const SoftRotatedDraw&, bool, const TurnSpan*, int, int, int);
// Whether turnSpansFour was built on SSE2 lanes.
extern const bool kTurnFourIsSse2;
// Whether turnSpansEight was built for AVX2 (and needs it to run).
extern const bool kTurnEightIsAvx2;
