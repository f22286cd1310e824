/*
 * Reads the blend mode that the platform currently uses.
 */
#include "bitmapfont/render_status.h"

#include "platform/render2d.h"

int EConstBlend::GetCurrent() {
    return getBlendMode();
}
