// Small conversions of the framework.
#pragma once

#include "platform/text.h"

// prefix + "(" + x + "|" + y + ")": with asInt not 0 the numbers are
// truncated toward zero and written as integers, otherwise in the
// single-precision text form.
Text coordsToString(float x, float y, int asInt, const Text& prefix);
// 1 when v is 0, else 0.
int boolNot(int v);
float floatDivA(float a, float b);
float floatDivB(float a, float b);
float floatMul(float a, float b);
float rad2deg(float v);
float deg2rad(float v);
