/*
 * Sine, cosine and arcsine in degrees, converted through radians: sinDeg(90) is about 1, and
 * asinDeg gives -90 to 90.
 */
#include "platform/degree_math.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
}

double sinDeg(double deg) {
    return std::sin(deg * kRadiansPerDegree);
}

double cosDeg(double deg) {
    return std::cos(deg * kRadiansPerDegree);
}

double asinDeg(double v) {
    return std::asin(v) / kRadiansPerDegree;
}
