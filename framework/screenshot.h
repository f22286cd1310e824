// Screenshots of the back buffer.
#pragma once

#include "platform/text.h"

int saveScreenshot(const Text& prefix, int compression);
