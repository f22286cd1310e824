#include "app/screen_loadscreen.h"

TBild gImgCursor;
TBild gImgPauseRays;

int screenLoadscreenLoad() { return 0; }

int screenLoadscreenPrepare() { return 0; }

int screenLoadscreenShow() { return 0; }
