// The main menu (screen 0): the title logo, the two start buttons under the
// ice of the first visit, the welcome line and the bottom buttons.
#pragma once

#include "app/menu_pictures.h"

// 1 once the start buttons are freed from the ice; never 0 again in a run.
extern int gMenuUnlocked;

int screenMainmenuPrepare();
int screenMainmenuShow();
// The "player" button: the player list, or the name entry without a player.
int menu_player_button();
