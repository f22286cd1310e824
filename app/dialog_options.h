// The options dialog (100): volumes and the full-screen switch.
#pragma once

// 1 while the sound knob is being dragged.
extern int gSliderDragSound;
// 1 while the music knob is being dragged.
extern int gSliderDragMusic;

int popup_options();
