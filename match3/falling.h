// Falling items and the rescue of beetles that reach a floor marker.
#pragma once

// Set to 1 by every falling step; never 0 while a level runs.
extern int gBoardSettled;

// One frame of gravity: beetle count, moving, rescues, item-cell links.
int Match3_FallItems();
// True when item k holds item i up: another item (of any kind) in i's column
// below it, at most 48 pixels lower.
bool Match3_Holds(int k, int i);
