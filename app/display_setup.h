// The display mode check, opening and switching the display, and the fonts.
#pragma once

#include "bitmapfont/bitmap_font.h"

// The eight fonts, loaded by load_fonts before the display opens.
extern TBitmapFont gFontTitle, gFontButton, gFontText, gFontDialog, gFontWin, gFontText24,
    gFontHeadbar, gFontVictory;

// Returns only when a 1024x768 mode exists; otherwise ends the program.
int check_graphicsmode();
int init_graphics();
int toggle_fullscreen();
// Starts decoding the fonts' glyph pictures in the background, so that
// load_fonts waits only for what is not decoded yet.
int prefetch_fonts();
int load_fonts();
