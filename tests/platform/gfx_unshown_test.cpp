// Frames that are not shown (a minimised window): their draws are kept,
// not drawn, and go at the frame's end; the first frame shown again is
// drawn whole, with the pixels of a frame drawn as ever. On both kinds of
// output: drawn straight into the output surface, and into the back-buffer
// texture.
#include "gfx_support.h"

#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_redraw.h"
#include "platform/render2d.h"

#include <SDL.h>

namespace {

constexpr int64_t kAllTiles = (1024 / kRedrawTile) * (768 / kRedrawTile);

class GfxUnshownFrames : public GfxDisplayTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        GfxDisplayTest::SetUp();
        if (GetParam()) {
            SDL_Surface* s = surface_;
            render_core_draw_to_output(true, [s] { return s; });
        }
    }
    // One frame: a clear and the picture at x.
    void frame(int x) {
        clearBackBuffer();
        drawImageFrame(picture_, static_cast<float>(x), 100.0f, 0);
    }
    Image picture_ = solidImage(64, 64, {200, 40, 10});
};

TEST_P(GfxUnshownFrames, DrawNothingLeaveNothingAndComeBackWhole) {
    frame(100);
    render_core_begin_present();
    render_core_end_present();
    EXPECT_EQ(backPixel(120, 120).r, 200);

    // The first frame found unshown at its end was drawn as ever; the ones
    // after it are not drawn, and nothing is kept past their end.
    frame(200);
    render_core_frame_unshown();
    const Rgba before = backPixel(220, 120);
    const int64_t drawnBefore = render_core_redraw().tilesDrawn();
    for (int x = 300; x < 340; x += 8) {
        frame(x);
        render_core_frame_unshown();
    }
    EXPECT_TRUE(render_core_redraw().unshown());
    EXPECT_TRUE(render_core_redraw().keeping());
    EXPECT_EQ(render_core_redraw().tilesDrawn(), drawnBefore);
    EXPECT_EQ(backPixel(220, 120).r, before.r) << "an unshown frame was drawn";
    EXPECT_EQ(backPixel(340, 120).r, 0) << "an unshown frame was drawn";

    // Shown again: the whole frame, every tile on the output's path.
    frame(500);
    render_core_begin_present();
    render_core_end_present();
    EXPECT_FALSE(render_core_redraw().unshown());
    if (GetParam()) {
        EXPECT_EQ(render_core_redraw().tilesDrawn() - drawnBefore, kAllTiles);
    }
    EXPECT_EQ(backPixel(120, 120).r, 0);
    EXPECT_EQ(backPixel(520, 120).r, 200);
    const Box lit = litBox(0, 0, 1024, 768);
    EXPECT_EQ(lit.x, 500);
    EXPECT_EQ(lit.y, 100);
    EXPECT_EQ(lit.w, 64);
    EXPECT_EQ(lit.h, 64);
}

TEST_P(GfxUnshownFrames, ReadWhileUnshownSeesTheWholeFrame) {
    frame(100);
    render_core_begin_present();
    render_core_end_present();
    render_core_frame_unshown();
    // A shot taken while minimised: the frame so far, drawn on demand.
    frame(600);
    EXPECT_EQ(backPixel(620, 120).r, 200);
    EXPECT_EQ(backPixel(120, 120).r, 0);
    render_core_frame_unshown();
}

INSTANTIATE_TEST_SUITE_P(Outputs, GfxUnshownFrames, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "IntoTheOutput" : "IntoTheBackBuffer";
                         });

} // namespace
