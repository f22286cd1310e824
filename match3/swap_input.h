// Swap mode (game type 3): selecting an item, swapping it with a neighbour,
// the line test that commits rows of three, and the swapping pair's drawing.
#pragma once

// The selected item slot, 0 none.
extern int gSwapFirst;
// The partner of a running swap, 0 none.
extern int gSwapSecond;
// 0 idle; otherwise the animation step 6, 12, ... up to 96.
extern int gSwapStep;
// 0 idle, 1 moving out, 2 moving back.
extern int gSwapPhase;
// Pixel offset at which the selected item is drawn.
extern int gSwapDX1, gSwapDY1;
// Pixel offset at which the partner is drawn.
extern int gSwapDX2, gSwapDY2;
// Enlargement counters 0 to 10 of the selected item and the partner.
extern int gSwapZoom1, gSwapZoom2;

// Whether item i lies under the cursor (after level tick 150).
bool item_under_cursor(int i);
// Direction of item n seen from item f: 1 right, 2 left, 3 below, 4 above, 0
// not a neighbour.
int neighbour_direction(int f, int n);
// Makes the bomb in slot b a selection of its own and commits it.
void commit_bomb_alone(int b);

int Match3_InputSwap();
int Match3_AnimateSwap();
// Selects and commits every line of three or more equal items.
int Match3_FindRows();
// The selected item and its partner, enlarged and glowing.
int draw_swap_items();
