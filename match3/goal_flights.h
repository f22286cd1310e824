// The effects that act on the board and the player: goal flights, moss shots
// and fireballs.
#pragma once

// Carries a removed item to its goal icon and counts it there.
int fxGoalFlight(int slot);
// Flies on and clears the moss of its target cell.
int fxMossShot(int slot);
// Flies on and blows up its target item.
int fxFireball(int slot);
