/*
 * Stores and returns the kerning floats unchanged; the setters always return 0 and nothing clamps
 * the values.
 */
#include "bitmapfont/font_kerning.h"

int TFontKerning::SetHKerning(float value) {
    PrivateData.HKF = value;
    return 0;
}

int TFontKerning::SetVKerning(float value) {
    PrivateData.VKF = value;
    return 0;
}

float TFontKerning::GetHKerning() const {
    return PrivateData.HKF;
}

float TFontKerning::GetVKerning() const {
    return PrivateData.VKF;
}
