#include "framework/screenshot.h"

#include "platform/display.h"
#include "platform/pixelbuffer.h"
#include "platform/render2d.h"
#include "platform/runtime.h"

Text saveScreenshot(const Text& prefix, int compression) {
    Text path = prefix + u"-" + intToText(millisecondsNow()) + u".png";
    PixelBuffer shot = grabBackBuffer(0, 0, displayWidth(), displayHeight());
    // Encoded and written behind the frame, so holding F10 keeps the pace.
    savePixelBufferPngLater(shot, path, compression);
    return path;
}
