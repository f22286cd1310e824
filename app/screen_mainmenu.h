// The main menu (screen 0).
#pragma once

int screenMainmenuPrepare();
int screenMainmenuShow();
