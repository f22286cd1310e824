/*
 * Default effect hooks: each one leaves the action unchanged and returns 0, so a subclass
 * overrides only the calls it needs.
 */
#include "bitmapfont/text_effects.h"

int iTextRendererFXBase::DrawTextBegin(TDrawTextAction& action) {
    return 0;
}

int iTextRendererFXBase::DrawTextEnd(TDrawTextAction& action) {
    return 0;
}

int iTextRendererFXBase::DrawShadowChar(TDrawCharAction& action) {
    return 0;
}

int iTextRendererFXBase::DrawBorderChar(TDrawCharAction& action) {
    return 0;
}

int iTextRendererFXBase::DrawFaceChar(TDrawCharAction& action) {
    return 0;
}
