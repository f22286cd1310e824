// The power-up panel: four holders charged by rescued beetles, and their
// actions.
#pragma once

// x of holder 1 to 4.
extern float gPuX[5];
// y of holder 1 to 4; 838 when the level starts, eased upwards.
extern float gPuY[5];
// 1 while holder 1 to 4 takes charges.
extern int gPuEnabled[5];
// Holder 1 to 4: 0 idle, 1 armed, 2 and up the running power-up's counter.
extern int gPuState[5];
// 1 while a power-up runs.
extern int gPuBusy;
// Radius of the recolouring wave, 0 when none runs.
extern int gPuWave;

// The panel's frame step; also draws the four holders.
int powerups_update();
// Draws holder k with its charge.
int draw_powerup_holder(int k);
// Holder 1: aims at an item and turns it into a bomb.
int powerup_bomb_run();
// Holder 2: the ray to the centre, then the recolouring wave.
int powerup_wave_run();
// Holder 3: the column of shots at the moss.
int powerup_mossshots_run();
// Holder 4: the fireball at a random item.
int powerup_fireball_run();
// One step of the recolouring wave.
int powerup_wave_spread();

// 1 when item slot i may be turned into a bomb: a kind from 1 to 998 other
// than a beetle, a bomb or 13 to 16, not resting on a stone's start cell.
int powerup_item_takes_bomb(int i);
