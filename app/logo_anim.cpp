#include "app/logo_anim.h"

#include "app/main_loop.h"
#include "platform/render2d.h"

TLogoAnim gLogo;

int TLogoAnim::Prepare() {
    GlowRotation = 0;
    positionX = 512;
    positionY = 234;
    imgLogo.LoadFromDisk(u"data/ui/logo.png", 0);
    imgLogo.Center();
    imgLogoGlowSmall.LoadFromDisk(u"data/UI/logo_glow_small.png", kImageDefault);
    imgLogoGlowSmall.Center();
    imgLogoGlow.LoadFromDisk(u"data/UI/logo_glow.png", kImageDefault);
    imgLogoGlow.Center();
    imgLogo.setXY(positionX, positionY);
    imgLogoGlowSmall.setXY(positionX, positionY);
    imgLogoGlow.setXY(positionX, positionY);
    return 0;
}

int TLogoAnim::Update() {
    ++runtime;
    GlowRotation = static_cast<float>(gFrameCount) * 0.5f;
    // Fades in over the first 121 frames of the run.
    float a = static_cast<float>(runtime) * 0.0083f;
    if (a > 1.0f) a = 1.0f;
    const float oldAlpha = getDrawAlpha();
    setDrawAlpha(a);
    setDrawRotation(GlowRotation);
    imgLogoGlowSmall.Paint();
    setDrawRotation(0);
    imgLogo.Paint();
    setDrawAlpha(oldAlpha);
    return 0;
}
