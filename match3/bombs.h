// Bombs, blockers and moss: what a blast, a hit stone or door and a cleared
// moss cell do to the board.
#pragma once

// Sets off item n when it is a bomb: clears, refills and scores the items in
// reach; the bomb itself stays for its caller to remove.
int Match3_ExplodeBomb(int n);
// Hits the stone or door k; returns 1 when it was a door.
int Match3_HitBlocker(int k);
// Removes the moss of the cell that item i rests on, if any.
int Match3_RemoveMossAtItem(int i);
// Removes the moss of cell c, if any.
int Match3_RemoveMossAtCell(int c);
