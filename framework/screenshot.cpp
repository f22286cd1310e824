#include "framework/screenshot.h"

#include "platform/display.h"
#include "platform/filesystem.h"
#include "platform/render2d.h"
#include "platform/runtime.h"

Text saveScreenshot(const Text& prefix, int compression) {
    Text path = prefix + u"-" + intToText(millisecondsNow()) + u".png";
    // Grabbed now, encoded and written behind the frame, so holding F10
    // keeps the pace.
    saveBackBufferPngLater(0, 0, displayWidth(), displayHeight(), path, compression);
    return path;
}

void removeCutOffScreenshots(const Text& folder, const Text& name) {
    deleteRegularFilesNamed(folder, toUtf8(name) + "-", ".png" + toUtf8(kWholeFileTempSuffix));
}
