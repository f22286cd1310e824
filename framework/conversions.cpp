/*
 * Small numeric helpers: coordinate text, flag negation, float arithmetic and conversion between
 * degrees and radians.
 */
#include "framework/conversions.h"

#include <numbers>

namespace {

Text numberText(float v, int asInt) {
    // The cast to int64_t truncates toward zero, so -1.7 is written as -1.
    return asInt != 0 ? intToText(static_cast<int64_t>(v)) : floatToText(v);
}

} // namespace

Text coordsToString(float x, float y, int asInt, const Text& prefix) {
    return prefix + u"(" + numberText(x, asInt) + u"|" + numberText(y, asInt) + u")";
}

int boolNot(int v) {
    return v == 0 ? 1 : 0;
}

float floatDivA(float a, float b) {
    return a / b;
}

float floatDivB(float a, float b) {
    return a / b;
}

float floatMul(float a, float b) {
    return a * b;
}

float rad2deg(float v) {
    // The value is computed in double with std::numbers::pi and then narrowed back to float.
    return static_cast<float>(v * 180.0 / std::numbers::pi);
}

float deg2rad(float v) {
    return static_cast<float>(v * std::numbers::pi / 180.0);
}
