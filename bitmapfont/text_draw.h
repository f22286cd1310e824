// Point turning and rounding used when drawing texts.
#pragma once

#include "bitmapfont/geometry.h"

// The point at the same distance from the centre in the direction of the
// angle (degrees, clockwise on screen); unchanged within +-0.01 degrees.
TDrawingPoint RotatePoint(float angle, const TDrawingPoint& point, const TDrawingPoint& centre);
// Rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
int RoundHalfAway(double value);
// Truncates toward zero; values beyond the int range give its ends, NaN 0.
int TruncateToInt(double value);
