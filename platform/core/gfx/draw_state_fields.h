// The drawing state's fields alone, plain data with no dependence on the
// rest of the core: what a kept draw of the tile redraw holds (draw_state.h
// has the state every draw uses).
#pragma once

struct DrawState {
    int red = 255, green = 255, blue = 255; // clamped to 0..255
    float alpha = 1.0f;                     // as set; drawing clamps it
    int blendMode = 1;
    float rotation = 0.0f; // degrees, clockwise on screen
    float scaleX = 1.0f, scaleY = 1.0f;
    int clipX = 0, clipY = 0, clipW = 1024, clipH = 768; // as set
    int virtualW = 1024, virtualH = 768;
};
