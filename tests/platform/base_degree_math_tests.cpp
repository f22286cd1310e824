/*
 * Checks that the degree helpers take and return degrees: sine and cosine agree to within 1e-12 at
 * negative angles and past whole turns, and asinDeg answers in degrees.
 */
#include "platform/degree_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DegreeMath, AnglesAreInDegrees) {
    struct Case {
        double deg, sin, cos;
    } cases[] = {
        {0, 0, 1},    {30, 0.5, std::sqrt(3.0) / 2},
        {90, 1, 0},   {180, 0, -1},
        {270, -1, 0}, {-90, -1, 0},
        {450, 1, 0},  {3600 + 45, std::sqrt(0.5), std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(sinDeg(c.deg), c.sin, 1e-12) << c.deg;
        EXPECT_NEAR(cosDeg(c.deg), c.cos, 1e-12) << c.deg;
    }
    EXPECT_NEAR(asinDeg(0.5), 30.0, 1e-12);
    EXPECT_NEAR(asinDeg(-1.0), -90.0, 1e-12);
    // An argument outside -1 to 1 has no arcsine, and asinDeg returns NaN for it instead of
    // clamping.
    EXPECT_TRUE(std::isnan(asinDeg(2.0)));
}

} // namespace
