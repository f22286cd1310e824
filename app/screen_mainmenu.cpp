#include "app/screen_mainmenu.h"

int screenMainmenuPrepare() { return 0; }

int screenMainmenuShow() { return 0; }
