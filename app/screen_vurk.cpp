#include "app/screen_vurk.h"

int screenVurkPrepare(int page) { return 0; }

int screenVurkShow() { return 0; }
