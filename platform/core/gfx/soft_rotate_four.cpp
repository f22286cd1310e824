// The turned draw's row loop four pixels a step on the build's own lanes.
#include "platform/core/gfx/soft_rotate_rows.h"

#ifdef FRIMBEL_SSE2_PIXELS
const bool kTurnFourIsSse2 = true;
#else
const bool kTurnFourIsSse2 = false;
#endif

void turnSpansFour(const SoftRotatedDraw& d, bool targetHasAlpha, const TurnSpan* spans, int count,
                   int icos, int isin) {
    px::turn::turnSpans<false>(d, targetHasAlpha, spans, count, icos, isin);
}
