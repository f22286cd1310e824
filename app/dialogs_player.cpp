#include "app/dialogs_player.h"

int gPrevPl = 0;
int gFirstPlayerEntry = 0;
int gNameLength = 0;

int manager() {
    return 0;
}

int newplayer() {
    return 0;
}

int delplayer() {
    return 0;
}
