// The title logo with its rotating glow, shown by the loading screen and the
// main menu.
#pragma once

#include "app/bild.h"

class TLogoAnim {
  public:
    // The logo itself.
    TBild imgLogo;
    // The large glow; loaded and placed, never drawn.
    TBild imgLogoGlow;
    // The small glow, drawn rotating behind the logo.
    TBild imgLogoGlowSmall;
    // Rotation of the glow in degrees.
    float GlowRotation = 0;
    float al = 0;
    // Frames since the first Update; never reset.
    int runtime = 0;
    // Centre of the logo.
    float positionX = 0;
    float positionY = 0;

    // Loads and places the three pictures.
    // Starts decoding Prepare's pictures in the background.
    static void Prefetch();
    int Prepare();
    // Advances the fade-in and the glow and draws both; the alpha in force
    // is put back afterwards.
    int Update();
};

// The one title logo.
extern TLogoAnim gLogo;
