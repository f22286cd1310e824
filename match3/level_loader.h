// Level files and building the board of a level.
#pragma once

#include "platform/text.h"

// "data/levels/zblvl" + the level in three digits (plain from 100 on) + ".lvl".
Text level_file_name(int level);
// Reads the 260 cell codes (file value + 1) of the level file into
// codes [1..260]. A missing file or missing values give code 0 (no cell), with
// a trace line; returns the number of values read.
int read_level_codes(const Text& path, int* codes);
// Builds the board of the current player's level, or restores a suspended one.
int Match3_LoadLevelFromDisk();
