#include "match3/powerups.h"

float gPuX[5];
float gPuY[5];
int gPuEnabled[5];
int gPuState[5];
int gPuBusy = 0;
int gPuWave = 0;

int powerups_update() {
    return 0;
}

int draw_powerup_holder(int k) {
    return 0;
}

int powerup_bomb_run() {
    return 0;
}

int powerup_wave_run() {
    return 0;
}

int powerup_mossshots_run() {
    return 0;
}

int powerup_fireball_run() {
    return 0;
}

int powerup_wave_spread() {
    return 0;
}
