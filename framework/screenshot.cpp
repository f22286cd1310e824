#include "framework/screenshot.h"

int saveScreenshot(const Text& prefix, int compression) { return 0; }
