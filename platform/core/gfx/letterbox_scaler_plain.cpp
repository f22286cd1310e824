// The full-screen scaler's row loop on the plain lanes in every build.
#define FRIMBEL_LANES_PLAIN 1
#include "platform/core/gfx/letterbox_rows.h"

void scaleLetterboxRowPlain(const LetterboxRow& row, uint32_t* down) {
    px::letterbox::scaleRow(row, down);
}
