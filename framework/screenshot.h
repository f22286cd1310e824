// Screenshots of the back buffer.
#pragma once

#include "platform/text.h"

// Saves the whole back buffer as drawn so far to prefix + "-" + the
// millisecond clock + ".png" and returns that path; a file that cannot be
// written is lost without a message.
Text saveScreenshot(const Text& prefix, int compression);
// Removes the files that shots cut off by the end of an earlier run left in
// `folder` (shots saved with the prefix folder + name): the regular files
// name + "-*.png" + the write's temporary suffix. Links and everything else
// stay as they are.
void removeCutOffScreenshots(const Text& folder, const Text& name);
