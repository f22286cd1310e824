/*
 * Holds one image with its pixel size and a drawing position. LoadFromDisk fills data, W and H.
 * Paint draws at the stored X and Y, PaintXY at a given point, and Unload drops the image. Both
 * paint calls only trace while no image is loaded.
 */
#include "app/bild.h"

#include "app/trace.h"
#include "platform/render2d.h"

TBild::TBild() = default;

int TBild::LoadFromDisk(const Text& path, int flags) {
    // A reload of the same path is skipped only while loaded. After a failed load isLoaded is 0,
    // so the next call with that path tries again.
    if (compareText(url, path) == 0 && isLoaded == 1) {
        trace(u"TBild: Unnoetiges Neu-Laden von " + path + u" verhindert!");
        return 0;
    }
    url = path;
    data = loadImageFrom(path, flags);
    if (data) {
        isLoaded = 1;
        W = static_cast<float>(imagePixelWidth(data));
        H = static_cast<float>(imagePixelHeight(data));
        label = path;
        return 0;
    }
    // A failed load also drops any earlier image, so Paint traces instead of drawing the old
    // picture.
    Unload();
    trace(u"TBild: Laden nicht erfolgreich (" + path + u")");
    return 0;
}

int TBild::Unload() {
    data = nullptr;
    isLoaded = 0;
    trace(u"TBild: " + url + u" (" + label + u") entladen.");
    return 0;
}

int TBild::Paint() {
    if (isLoaded == 1) {
        drawImageFrame(data, X, Y, 0);
    } else {
        trace(u"TBild: PaintErr: " + url + u" (" + label + u")");
    }
    return 0;
}

int TBild::PaintXY(float x, float y) {
    if (data && isLoaded == 1) {
        drawImageFrame(data, x, y, 0);
    } else {
        trace(u"TBild: PaintErr: " + url + u" (" + label + u") an " + floatToText(x) + u"/" +
              floatToText(y));
    }
    return 0;
}

int TBild::setXY(float x, float y) {
    X = x;
    Y = y;
    return 0;
}

// Center and setHandleTopLeft do nothing until a load has succeeded.
int TBild::Center() {
    if (data) centerImageAnchor(data);
    return 0;
}

int TBild::setHandleTopLeft() {
    if (data) setImageAnchor(data, 0, 0);
    return 0;
}
