/*
 * Keeps one picture with its position and a bounding box derived from it. LoadFromDisk loads the
 * picture, takes its pixel size, can centre its anchor and then computes the box. setXY, Center
 * and recalculateCoords keep the box in step with X, Y, W, H and isCentered. Paint and PaintXY
 * draw only a loaded picture; otherwise they write a trace line.
 */
#include "framework/bild.h"

#include "platform/render2d.h"
#include "platform/runtime.h"

vurkTBild vurkTBild::Create() {
    return vurkTBild();
}

int vurkTBild::reset() {
    X = 0;
    Y = 0;
    x1 = 0;
    x2 = 0;
    y1 = 0;
    y2 = 0;
    rot = 0;
    sc = 0;
    data = nullptr;
    isLoaded = 0;
    return 0;
}

int vurkTBild::LoadFromDisk(const Text& path, int center, int flags) {
    url = path;
    debugLogLine(u"vurkTBild: Lade(" + url + u")");
    data = loadImageFrom(url, flags);
    if (!data) {
        // A failed load also drops any earlier picture, but W, H and the box keep their old
        // values.
        Unload();
        debugLogLine(u"vurkTBild: Laden nicht erfolgreich (" + url + u")");
        return 0;
    }
    isLoaded = 1;
    W = static_cast<float>(imagePixelWidth(data));
    H = static_cast<float>(imagePixelHeight(data));
    label = url;
    // Only a center of 1 moves the anchor; with any other value isCentered keeps its earlier value
    // for the box.
    if (center == 1) Center();
    recalculateCoords();
    return 0;
}

int vurkTBild::Unload() {
    data = nullptr;
    isLoaded = 0;
    debugLogLine(u"vurkTBild: " + url + u" (" + label + u") entladen.");
    return 1;
}

int vurkTBild::Paint() {
    if (isLoaded != 0) {
        drawImageFrame(data, X, Y, 0);
        return 1;
    }
    debugLogLine(u"vurkTBild: PaintErr: " + url + u" (" + label + u")");
    return 0;
}

int vurkTBild::PaintXY(float x, float y) {
    if (data && isLoaded != 0) {
        drawImageFrame(data, x, y, 0);
        return 1;
    }
    debugLogLine(u"vurkTBild: PaintErr: " + url + u" (" + label + u") an " + floatToText(x) + u"/" +
                 floatToText(y));
    return 0;
}

int vurkTBild::setXY(float x, float y) {
    X = x;
    Y = y;
    recalculateCoords();
    return 1;
}

int vurkTBild::Center() {
    // Without a picture the flag is cleared, so the box falls back to top-left extents.
    if (!data) {
        isCentered = 0;
        recalculateCoords();
        return 0;
    }
    centerImageAnchor(data);
    isCentered = 1;
    recalculateCoords();
    return 1;
}

int vurkTBild::recalculateCoords() {
    if (isCentered == 1) {
        // A centred box spans half the size on each side: X 100 and W 40 give 80 to 120.
        x1 = static_cast<float>(X - W / 2.0);
        x2 = static_cast<float>(X + W / 2.0);
        y1 = static_cast<float>(Y - H / 2.0);
        y2 = static_cast<float>(Y + H / 2.0);
    } else {
        x1 = X;
        x2 = X + W;
        y1 = Y;
        y2 = Y + H;
    }
    return 0;
}

int vurkTBild::setHandleTopLeft() {
    // Returns 0 without changing anything unless the picture is loaded and centred.
    if (isCentered != 1 || !data) return 0;
    setImageAnchor(data, 0, 0);
    isCentered = 0;
    return 1;
}

int vurkTBild::debugOutputCoords() {
    debugLogLine(u"vurkTBild: Box-Koordinaten (x1,y1,x2,y2): (" + floatToText(x1) + u"," +
                 floatToText(y1) + u"," + floatToText(x2) + u"," + floatToText(y2) + u")");
    return 0;
}
