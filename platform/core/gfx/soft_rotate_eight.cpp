// The turned draw's row loop eight pixels a step. Built for AVX2 where the
// machine family has it (the draw asks the processor before it takes this
// form); otherwise on the plain twin of the wide lanes. Nothing but the
// lanes and plain C++ is used here, so no inline routine built for AVX2 can
// stand in for one of another unit.
#include "platform/core/gfx/soft_rotate_rows.h"

#ifdef FRIMBEL_AVX2_PIXELS
const bool kTurnEightIsAvx2 = true;
#else
const bool kTurnEightIsAvx2 = false;
#endif

void turnSpansEight(const SoftRotatedDraw& d, bool targetHasAlpha, const TurnSpan* spans,
                    int count, int icos, int isin) {
    px::turn::turnSpans<true>(d, targetHasAlpha, spans, count, icos, isin);
}
