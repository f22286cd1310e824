#include "match3/bombs.h"

int Match3_ExplodeBomb(int) {
    return 0;
}

int Match3_HitBlocker(int) {
    return 0;
}

int Match3_RemoveMossAtItem(int) {
    return 0;
}

int Match3_RemoveMossAtCell(int) {
    return 0;
}
