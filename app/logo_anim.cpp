/*
 * Loads the title logo and two glow pictures, all centred on one point. It draws the logo fading
 * in over a small glow that turns with the global frame count. Prepare must run before Update, and
 * Prefetch can start the decoding of the same files earlier.
 */
#include "app/logo_anim.h"

#include "app/main_loop.h"
#include "platform/picture_prefetch.h"
#include "platform/render2d.h"

TLogoAnim gLogo;

namespace {
const char16_t* const kLogoFile = u"data/ui/logo.png";
const char16_t* const kGlowSmallFile = u"data/UI/logo_glow_small.png";
const char16_t* const kGlowFile = u"data/UI/logo_glow.png";
} // namespace

void TLogoAnim::Prefetch() {
    for (const char16_t* file : {kLogoFile, kGlowSmallFile, kGlowFile})
        prefetchPicture(file);
}

int TLogoAnim::Prepare() {
    GlowRotation = 0;
    positionX = 512;
    positionY = 234;
    imgLogo.LoadFromDisk(kLogoFile, 0);
    imgLogo.Center();
    imgLogoGlowSmall.LoadFromDisk(kGlowSmallFile, kImageDefault);
    imgLogoGlowSmall.Center();
    imgLogoGlow.LoadFromDisk(kGlowFile, kImageDefault);
    imgLogoGlow.Center();
    imgLogo.setXY(positionX, positionY);
    imgLogoGlowSmall.setXY(positionX, positionY);
    imgLogoGlow.setXY(positionX, positionY);
    return 0;
}

int TLogoAnim::Update() {
    ++runtime;
    // Turns 0.5 degrees per frame, so 720 frames make a full turn; the angle keeps growing and is
    // not wrapped.
    GlowRotation = static_cast<float>(gFrameCount) * 0.5f;
    // Fades in over the first 121 frames of the run.
    float a = static_cast<float>(runtime) * 0.0083f;
    if (a > 1.0f) a = 1.0f;
    const float oldAlpha = getDrawAlpha();
    setDrawAlpha(a);
    setDrawRotation(GlowRotation);
    imgLogoGlowSmall.Paint();
    // Rotation goes back to 0 so the logo, and whatever is drawn after it, stays upright.
    setDrawRotation(0);
    imgLogo.Paint();
    setDrawAlpha(oldAlpha);
    return 0;
}
