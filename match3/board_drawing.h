// Drawing the board: the pre-rendered frame, cells, moss and items, and the
// level-start banner.
#pragma once

#include "app/bild.h"

// Moss cells counted by the last draw_cells.
extern int gMossLeft;

// Loads the board's pictures and the bonus creature's (loading screen).
int gamestuff_load_match3();
// Starts decoding gamestuff_load_match3's pictures in the background.
void gamestuff_prefetch_match3();
// Composes imgLevel, the board frame of the current level.
int predraw_level();
// The cell layer: live corner pieces, the frame, moss, flashes and marks.
int draw_cells();
// The item layer with its animations, then the chain arrows.
int draw_items();
// The level-start banner over ticks 51 to 149.
int draw_level_intro();
// The picture number of an item kind on the current player's level.
int item_image_for_current_level(int kind);
// The picture number of an item kind on the given level.
int item_image_for_level(int level, int kind);
// gImgItem [n], or nothing when n names no holder of the table.
TBild* item_picture(int n);
