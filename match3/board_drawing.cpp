#include "match3/board_drawing.h"

int gamestuff_load_match3() { return 0; }
