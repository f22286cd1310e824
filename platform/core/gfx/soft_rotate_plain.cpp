// The turned draw's row loop on the plain lanes in every build: the form
// every other is measured against.
#define FRIMBEL_LANES_PLAIN 1
#include "platform/core/gfx/soft_rotate_rows.h"

void turnSpansPlain(const SoftRotatedDraw& d, bool targetHasAlpha, const TurnSpan* spans,
                    int count, int icos, int isin) {
    px::turn::turnSpans<false>(d, targetHasAlpha, spans, count, icos, isin);
}
