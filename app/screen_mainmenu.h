// The main menu (screen 0).
#pragma once

#include "platform/text.h"

int screenMainmenuPrepare();
int screenMainmenuShow();
// Pictures of the dialogs and the menu kept for the whole run.
int menustuff_load();
// Pictures of the main menu, loaded on every entry into it.
int menustuff_load_dynamic();
int menustuff_delete_dynamic();
int reload_menu_BG();
// The background picture of the current level's week.
Text getCurrentBG();
