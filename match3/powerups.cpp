/*
 * Holds the holders' shared positions and states and runs the panel's frame step. Each frame the
 * four holders are placed at fixed x values, eased toward y 701 and enabled. gPuBusy is cleared,
 * and the four power-up routines then run in a fixed order. The file also decides which board
 * items a bomb may replace.
 */
#include "match3/powerups.h"

#include "app/input.h"
#include "app/main_loop.h"
#include "match3/board.h"
#include "match3/board_player.h"

float gPuX[5];
float gPuY[5];
int gPuEnabled[5];
int gPuState[5];
int gPuBusy = 0;
int gPuWave = 0;

int powerups_update() {
    static const float holderX[5] = {0, 106, 268, 756, 918};
    for (int k = 1; k <= 4; ++k) {
        gPuX[k] = holderX[k];
        // Each frame closes a tenth of the remaining gap: from 838 the first step reaches about
        // 824.3.
        gPuY[k] = gPuY[k] - (gPuY[k] - 701) * 0.1f;
    }
    for (int k = 1; k <= 4; ++k)
        gPuEnabled[k] = 1;
    if (gDebugMode == 1 && gKeyF2 == 1) {
        TSpieler& p = board_player();
        for (int k = 1; k <= 4; ++k)
            p.pu[k] = 10000;
    }
    gPuBusy = 0;
    powerup_fireball_run();
    powerup_mossshots_run();
    powerup_bomb_run();
    powerup_wave_run();
    return 0;
}

int powerup_item_takes_bomb(int i) {
    const int kind = gItemA[i];
    if (kind < 1 || kind > 998) return 0;
    if (kind == kindKaefer || kind == kindBomb || (kind >= 13 && kind <= 16)) return 0;
    const int cell = gItemCell[i];
    if (cell >= 0 && cell <= 260 && gCellStone[cell] == 1) return 0;
    return 1;
}
