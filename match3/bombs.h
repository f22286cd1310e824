// Bombs and their blasts, the stone and door blockers, and the moss on the
// cells.
#pragma once

// 1 when the last blocker hit was a door, else 0.
extern int gDoorOpened;

// Sets off bomb n: clears, hits and shakes what lies around it. The bomb keeps
// its slot (marked exploded); the caller removes it.
int Match3_ExplodeBomb(int n);
// Breaks the stone or opens the door in slot k; returns gDoorOpened.
int Match3_HitBlocker(int k);
// Lets blocker k go on as a movable item in its own cell (a door opening, or
// a power-up turning a blocker into a bomb): its cell's stone and door flags
// go, and each cell it covered below its own gets a new item from above. The
// caller gives the item its new kind.
int Match3_ReleaseBlocker(int k);
// Removes the moss of the cell item i rests on, if any.
int Match3_RemoveMossAtItem(int i);
// Removes the moss of cell c, if any.
int Match3_RemoveMossAtCell(int c);
// n sparks from (x, y), each with a random velocity of -7 to 7 per axis, the
// vertical one drawn first.
void spawn_sparks(float x, float y, int n);
