/*
 * Tests vurkTEntity2D's arithmetic. Angle steps wrap by a single 360, and setAngle only takes
 * values in [0, 360). Move adds vecMove to curCoord only while the entity is moveable, and the
 * toggles flip any non-zero flag to 0. The three distances are measured between the source,
 * current and destination points. Each entity has coordinate vectors of its own.
 */
#include "framework/entity2d.h"

#include <gtest/gtest.h>

namespace {

TEST(Entity2D, AngleStepsWrapOnce) {
    struct Case {
        float start;
        bool increase;
        float d;
        float result;
    };
    // A single ±360 is applied only when the result leaves 0..359: 350+9.5=359.5 becomes -0.5 and
    // 0+800 becomes 440, while 359 and 0 stay as they are.
    const Case cases[] = {
        {350, true, 9.5f, -0.5f}, // 359.5 is above 359
        {350, true, 9, 359},      {350, true, 20, 10}, {10, false, 20, 350},
        {10, false, 10, 0},       {0, true, 800, 440}, {0, false, 800, -440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.increase ? " + " : " - ") << c.d);
        vurkTEntity2D e = vurkTEntity2D::Create(1, 2);
        e.angle = c.start;
        EXPECT_EQ(c.increase ? e.incAngle(c.d) : e.decAngle(c.d), 0);
        EXPECT_FLOAT_EQ(e.getAngle(), c.result);
    }
}

TEST(Entity2D, SetAngleAcceptsOnlyZeroUpToFullCircle) {
    // Any value outside [0, 360), such as 360 or -1, sets the angle to 0 rather than leaving the
    // old 42.
    const float cases[][2] = {{0, 0}, {359.9f, 359.9f}, {360, 0}, {-1, 0}, {180, 180}};
    for (const auto& c : cases) {
        vurkTEntity2D e;
        e.angle = 42;
        EXPECT_EQ(e.setAngle(c[0]), 0);
        EXPECT_FLOAT_EQ(e.angle, c[1]) << c[0];
    }
}

TEST(Entity2D, MoveAddsTheStepOnlyWhileMoveable) {
    vurkTEntity2D e = vurkTEntity2D::Create(50, 60);
    // Create(50, 60) leaves curCoord at 0; BeamToXY sets the position.
    EXPECT_FLOAT_EQ(e.curCoord.getX(), 0);
    e.BeamToXY(10, 20);
    e.vecMove.setXY(1.5f, -2);
    // A new entity is not moveable, so this step adds nothing.
    EXPECT_EQ(e.Move(), 0);
    EXPECT_FLOAT_EQ(e.curCoord.getX(), 10);
    EXPECT_FLOAT_EQ(e.curCoord.getY(), 20);
    e.toggleMovability();
    EXPECT_EQ(e.isMoveable, 1);
    e.Move();
    e.Move();
    // Two steps of (1.5, -2) from (10, 20) give (13, 16); vecMove itself is unchanged.
    EXPECT_FLOAT_EQ(e.curCoord.getX(), 13);
    EXPECT_FLOAT_EQ(e.curCoord.getY(), 16);
    EXPECT_FLOAT_EQ(e.vecMove.getX(), 1.5f);
    e.toggleMovability();
    e.Move();
    EXPECT_FLOAT_EQ(e.curCoord.getX(), 13);
}

TEST(Entity2D, TogglesAndVelocity) {
    vurkTEntity2D e;
    e.toggleVisibility();
    e.toggleBounce();
    EXPECT_EQ(e.isVisible, 1);
    EXPECT_EQ(e.canBounce, 1);
    // Any non-zero value toggles to 0, not just 1.
    e.isVisible = 5;
    e.toggleVisibility();
    e.toggleBounce();
    EXPECT_EQ(e.isVisible, 0);
    EXPECT_EQ(e.canBounce, 0);
    e.incVelocity(2.5f);
    e.decVelocity(4);
    EXPECT_FLOAT_EQ(e.velocity, -1.5f);
}

TEST(Entity2D, DistancesBetweenStartCurrentAndDestination) {
    vurkTEntity2D e;
    e.srcCoord.setXY(0, 0);
    e.dstCoord.setXY(6, 8);
    e.curCoord.setXY(0, 8);
    EXPECT_EQ(e.UpdatAllDistances(), 0);
    // Source to destination is sqrt(6²+8²)=10, source to current is 8, and current to destination
    // is 6.
    EXPECT_FLOAT_EQ(e.Distance, 10);
    EXPECT_FLOAT_EQ(e.DistancePassed, 8);
    EXPECT_FLOAT_EQ(e.DistanceLeft, 6);
}

TEST(Entity2D, EveryEntityHasVectorsOfItsOwn) {
    vurkTEntity2D a = vurkTEntity2D::Create(0, 0);
    vurkTEntity2D b = vurkTEntity2D::Create(0, 0);
    a.curCoord.setXY(3, 3);
    a.srcCoord.setXY(4, 4);
    EXPECT_FLOAT_EQ(b.curCoord.getX(), 0);
    EXPECT_FLOAT_EQ(a.dstCoord.getX(), 0);
    EXPECT_FLOAT_EQ(a.vecMove.getX(), 0);
}

} // namespace
