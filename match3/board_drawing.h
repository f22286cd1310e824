// Drawing the board: the pre-rendered frame, cells, moss and items.
#pragma once

// Loads the board's pictures and the bonus creature's (loading screen).
int gamestuff_load_match3();
