#include "app/screen_mainmenu.h"

int screenMainmenuPrepare() { return 0; }

int screenMainmenuShow() { return 0; }

int menustuff_load() { return 0; }

int menustuff_load_dynamic() { return 0; }

int menustuff_delete_dynamic() { return 0; }

int reload_menu_BG() { return 0; }

Text getCurrentBG() { return u""; }
