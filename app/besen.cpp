/*
 * Draws the broom picture at a given point with a swinging tilt. Prepare loads the picture and
 * Prefetch can start that decoding earlier. Each Update call places the picture, moves the angle
 * one step and paints it. finish unloads the picture.
 */
#include "app/besen.h"

#include "platform/picture_prefetch.h"
#include "platform/render2d.h"

TBesen gBesen;

namespace {
const char16_t* const kBroomFile = u"data/roadmap/besen.png";
} // namespace

void TBesen::Prefetch() {
    prefetchPicture(kBroomFile);
}

int TBesen::Prepare() {
    bild.LoadFromDisk(kBroomFile, 1, kImageDefault);
    return 0;
}

int TBesen::Update(float x, float y) {
    oldrotation = getDrawRotation();
    bild.setXY(x, y);
    if (richtung == 1) {
        winkel -= winkelschritt;
        if (!(winkel > 0)) {
            winkel = 0;
            richtung = 0;
        }
    } else if (richtung == 0) {
        winkel += winkelschritt;
        // With a step of 6 and a limit of 60, the angle reaches 60 on the tenth call from 0, is
        // held there and starts shrinking.
        if (!(winkel < limitrechts)) {
            winkel = limitrechts;
            richtung = 1;
        }
    }
    setDrawRotation(winkel);
    bild.Paint();
    // The caller's rotation is put back, so whatever is drawn after the broom is not tilted.
    setDrawRotation(oldrotation);
    return 0;
}

int TBesen::finish() {
    bild.Unload();
    return 0;
}
