// The broom: its swing from upright to 60 degrees and back, one step per
// call, the caller's rotation kept, and its drawing at the given point.
#include "tests/app/map_fixture.h"

#include <map>

namespace {

using Besen = MapFixture;

TEST_F(Besen, SwingsSixDegreesPerCallBetweenUprightAndSixty) {
    // Calls made so far -> angle and direction after them.
    const std::map<int, std::pair<float, int>> expected = {
        {1, {6, 0}},  {9, {54, 0}}, {10, {60, 1}}, {11, {54, 1}},
        {19, {6, 1}}, {20, {0, 0}}, {21, {6, 0}},  {40, {0, 0}}};
    TBesen broom;
    int calls = 0;
    for (const auto& [n, state] : expected) {
        while (calls < n) {
            broom.Update(100, 100);
            ++calls;
        }
        EXPECT_FLOAT_EQ(broom.winkel, state.first) << "after " << n << " calls";
        EXPECT_EQ(broom.richtung, state.second) << "after " << n << " calls";
    }
}

TEST_F(Besen, DrawsAtThePointAndKeepsTheCallersRotation) {
    plain_picture(gBesen.bild, 20, kSnow);
    gBesen.bild.Center();
    setDrawRotation(33);
    gBesen.Update(500, 400);
    EXPECT_FLOAT_EQ(getDrawRotation(), 33);
    EXPECT_FLOAT_EQ(gBesen.oldrotation, 33);
    EXPECT_FLOAT_EQ(gBesen.bild.X, 500);
    EXPECT_FLOAT_EQ(gBesen.bild.Y, 400);
    EXPECT_EQ(rgb_at(500, 400), kSnow);
    EXPECT_EQ(rgb_at(500, 380), kBlack);
    EXPECT_EQ(rgb_at(520, 400), kBlack);
}

TEST_F(Besen, WithoutItsPictureTheSwingGoesOn) {
    gBesen.finish();
    gBesen.Update(10, 20);
    gBesen.Update(10, 20);
    EXPECT_FLOAT_EQ(gBesen.winkel, 12);
    EXPECT_EQ(rgb_at(10, 20), kBlack);
}

TEST_F(Besen, PrepareLoadsThePictureCentred) {
    gBesen.Prepare();
    ASSERT_EQ(gBesen.bild.isLoaded, 1);
    EXPECT_EQ(gBesen.bild.isCentered, 1);
    EXPECT_FLOAT_EQ(imageAnchorX(gBesen.bild.data), gBesen.bild.W / 2);
    EXPECT_EQ(toUtf8(gBesen.bild.url), "data/roadmap/besen.png");
}

} // namespace
