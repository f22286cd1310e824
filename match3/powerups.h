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
int powerup_bomb_run();
int powerup_wave_run();
int powerup_mossshots_run();
int powerup_fireball_run();
// One step of the recolouring wave.
int powerup_wave_spread();
