// The title logo: its pictures and place, the fade-in over the first frames
// of the run, and the drawing state it leaves.
#include "tests/app/screens_fixture.h"

#include "app/logo_anim.h"
#include "app/main_loop.h"

#include <map>

namespace {

class Logo : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        write_png("data/ui/logo.png", 10, 10, 200, 0, 0);
        write_png("data/UI/logo_glow_small.png", 30, 30, 0, 0, 0);
        write_png("data/UI/logo_glow.png", 40, 40, 0, 0, 0);
    }
};

TEST_F(Logo, PrepareCentresAllThreeAtTheLogoPlace) {
    TLogoAnim logo;
    logo.GlowRotation = 33;
    logo.Prepare();
    EXPECT_EQ(logo.GlowRotation, 0);
    for (TBild* b : {&logo.imgLogo, &logo.imgLogoGlowSmall, &logo.imgLogoGlow}) {
        SCOPED_TRACE(toUtf8(b->url));
        ASSERT_EQ(b->isLoaded, 1);
        EXPECT_EQ(b->X, 512);
        EXPECT_EQ(b->Y, 234);
        EXPECT_EQ(imageAnchorX(b->data), b->W / 2);
        EXPECT_EQ(imageAnchorY(b->data), b->H / 2);
    }
}

TEST_F(Logo, FadesInOnceOverItsFirstFramesAndKeepsTheAlphaInForce) {
    TLogoAnim logo;
    logo.Prepare();
    setBlendMode(kBlendAlpha);
    // The logo's red after its n-th Update, drawn over black.
    const std::map<int, int> expected = {{1, 1}, {60, 99}, {120, 199}, {121, 200}, {400, 200}};
    for (const auto& [n, red] : expected) {
        while (logo.runtime < n) {
            clearBackBuffer();
            setDrawAlpha(0.3f);
            gFrameCount = logo.runtime * 3;
            logo.Update();
            EXPECT_FLOAT_EQ(getDrawAlpha(), 0.3f);
        }
        EXPECT_NEAR(red_at(512, 234), red, 1) << n;
        EXPECT_EQ(logo.GlowRotation, (n - 1) * 1.5f) << n;
    }
    EXPECT_EQ(getDrawRotation(), 0);
}

} // namespace
