// The game screen (screen 12).
#pragma once

int screenGamePrepare();
int screenGameShow();
