// Screenshots of the back buffer.
#pragma once

#include "platform/text.h"

// Saves the whole back buffer as drawn so far to prefix + "-" + the
// millisecond clock + ".png" and returns that path; a file that cannot be
// written is lost without a message.
Text saveScreenshot(const Text& prefix, int compression);
