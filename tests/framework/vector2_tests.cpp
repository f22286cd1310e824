/*
 * Tests a 2D float vector whose static helpers return new vectors, while its member methods change
 * their own vector and return 1. Equality and angle cases are table driven, and SCOPED_TRACE names
 * each case's inputs. The angle cases include vectors whose rounded cosine goes past 1, so asin
 * must still give a number.
 */
#include "framework/vector2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using V = vurkTVector2;

void expectVector(const V& v, float x, float y) {
    EXPECT_FLOAT_EQ(v.getX(), x);
    EXPECT_FLOAT_EQ(v.getY(), y);
}

TEST(Vector2, EqualityExactOrTruncated) {
    struct Case {
        V a, b;
        int exact;
        int equal;
    };
    // With exact nonzero the floats are compared as they are. With 0 both are truncated toward
    // zero first: 1.9 and 1.2 become 1, 2.0 and 2.7 become 2, so they are equal. -0.5 and 0.5 both
    // become 0, while -1.5 becomes -1 against 0. Any nonzero exact, such as 7, compares exactly.
    const Case cases[] = {
        {{1.9f, 2.0f}, {1.2f, 2.7f}, 1, 0},
        {{1.9f, 2.0f}, {1.2f, 2.7f}, 0, 1},
        {{-0.5f, 0}, {0.5f, 0}, 0, 1},
        {{-0.5f, 0}, {0.5f, 0}, 1, 0},
        {{-1.5f, 0}, {-0.5f, 0}, 0, 0},
        {{3, 4}, {3, 4}, 1, 1},
        {{3, 4}, {3, 5}, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y
                                        << " exact " << c.exact);
        EXPECT_EQ(V::equality(c.a, c.b, c.exact), c.equal);
    }
}

TEST(Vector2, DistancesRunFromTheFirstToTheSecond) {
    EXPECT_FLOAT_EQ(V::getDistance(V(0, 0), V(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(V::getDistance(V(3, 4), V(0, 0)), 5.0f);
    // getDistanceXY is the second vector minus the first, per component: (4-1, 5-1).
    expectVector(V::getDistanceXY(V(1, 1), V(4, 5)), 3, 4);
    EXPECT_FLOAT_EQ(V::getDistanceX(V(1, 1), V(4, 5)), 3);
    // getDistanceY keeps its sign: 1 - 5 = -4.
    EXPECT_FLOAT_EQ(V::getDistanceY(V(4, 5), V(1, 1)), -4);
}

TEST(Vector2, NewVectorsLeaveTheArgumentsAlone) {
    V a(1, 2), b(3, -4);
    expectVector(V::sum(a, b), 4, -2);
    expectVector(V::multiplyByScalar(a, 2.5f), 2.5f, 5);
    // Multiplied component by component: (1*3, 2*-4).
    expectVector(V::multiplyByVector(a, b), 3, -8);
    expectVector(V::negate(b), -3, 4);
    expectVector(V::Create(7, 8), 7, 8);
    expectVector(a, 1, 2);
    expectVector(b, 3, -4);
    EXPECT_EQ(V::reflect(), 0);
}

TEST(Vector2, MethodsChangeTheirOwnVector) {
    V v;
    expectVector(v, 0, 0);
    EXPECT_EQ(v.setXY(1, 2), 1);
    EXPECT_EQ(v.add(V(10, 20)), 1);
    expectVector(v, 11, 22);
    EXPECT_EQ(v.setX(-1), 1);
    EXPECT_EQ(v.setY(-2), 1);
    expectVector(v, -1, -2);
}

TEST(Vector2, MoveCopiesTheValues) {
    V source(5, 6), copy;
    // Move copies the values, so changing the source afterwards leaves the copy as it was.
    EXPECT_EQ(copy.Move(source), 1);
    source.setXY(0, 0);
    expectVector(copy, 5, 6);
}

TEST(Vector2, NormalizeGivesTheUnitVectorAndZeroForZero) {
    // (3,4) has length 5, which gives (0.6, 0.8).
    expectVector(V::normalize(V(3, 4)), 0.6f, 0.8f);
    expectVector(V::normalize(V(0, -2)), 0, -1);
    // A zero vector normalizes to (0,0) rather than dividing by its zero length.
    V zero = V::normalize(V(0, 0));
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
}

TEST(Vector2, AngleIsTheArcSineOfTheCosine) {
    struct Case {
        V a, b;
        float degrees;
    };
    // The angle is asin of the cosine: perpendicular vectors give 0, the same direction 90,
    // opposite -90. For (2,0) and (1,1) the cosine is 2/(2*sqrt(2)) ≈ 0.7071, giving 45. A zero
    // vector gives 0.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 0},
        {{1, 0}, {1, 0}, 90},
        {{1, 0}, {-1, 0}, -90},
        {{2, 0}, {1, 1}, 45},
        {{0, 0}, {1, 0}, 0},
        {{1, 0}, {0, 0}, 0},
        {{0, 0}, {0, 0}, 0},
        // The rounded cosine of this vector with itself lies just above 1.
        {{2.220183849334717f, 44.16792678833008f}, {2.220183849334717f, 44.16792678833008f}, 90},
        {{2.220183849334717f, 44.16792678833008f}, {-2.220183849334717f, -44.16792678833008f}, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.x << "," << c.a.y << " and " << c.b.x << "," << c.b.y);
        float angle = V::getAngle(c.a, c.b);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.degrees, 1e-4);
    }
}

TEST(Vector2, DotProductsRoundToSinglePrecision) {
    // 4096 * 4096 + 1 is 16777217, which single precision cannot hold.
    V a(4096, 1);
    // The exact dot product is 16777217, which rounds to 16777216 in float; the member Dot rounds
    // the same.
    EXPECT_EQ(V::dotProd(a, a), 16777216.0f);
    EXPECT_EQ(a.Dot(a), 16777216.0f);
    // 1*3 + 2*(-4) = -5.
    EXPECT_FLOAT_EQ(V::dotProd(V(1, 2), V(3, -4)), -5);
}

} // namespace
