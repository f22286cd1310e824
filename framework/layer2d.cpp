/*
 * Stores an integer grid as a flat column-major vector with bounds-checked access. Every read,
 * write and distance goes through checkCoord, checkX or checkY. These write a trace line for
 * out-of-range values, and the caller then returns 0 or does nothing. swapCell builds on the get
 * and set calls, and getDistance builds on the per-axis distances.
 */
#include "framework/layer2d.h"

#include "framework/conversions.h"
#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

vurkTLayer2D vurkTLayer2D::Create(int width, int height, const Text& name) {
    vurkTLayer2D layer;
    layer.w = width;
    layer.h = height;
    layer.caption = name;
    // A negative size gives an empty map while w and h keep the values given. No coordinate can
    // then pass checkCoord, so every cell is refused.
    layer.map.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0);
    debugLogLine(u"Neuer Layer (" + name + u") initialisiert (" + intToText(width) + u"," +
                 intToText(height) + u")");
    return layer;
}

int vurkTLayer2D::getCellValue(int x, int y) {
    if (checkCoord(x, y) != 1) return 0;
    // With h 5, cell (2, 3) is at index 2 * 5 + 3 = 13.
    return map[static_cast<size_t>(x) * h + y];
}

int vurkTLayer2D::setCellValue(int x, int y, int v) {
    if (checkCoord(x, y) == 1) map[static_cast<size_t>(x) * h + y] = v;
    return 0;
}

int vurkTLayer2D::resetMap() {
    std::fill(map.begin(), map.end(), 0);
    return 0;
}

int vurkTLayer2D::swapCell(int xa, int ya, int xb, int yb) {
    int a = getCellValue(xa, ya);
    int b = getCellValue(xb, yb);
    setCellValue(xa, ya, b);
    setCellValue(xb, yb, a);
    // An outside cell reads as 0 and a write to it is ignored. Swapping with it therefore sets the
    // inside cell to 0, and the result is 1 either way.
    return 1;
}

int vurkTLayer2D::checkCoord(int x, int y) {
    if (x >= 0 && x < w && y >= 0 && y < h) return 1;
    debugLogLine(u"vurkTLayer2D.checkCoord: Koordinaten ausserhalb des zulaessigen Bereichs (" +
                 caption + u")" +
                 coordsToString(static_cast<float>(x), static_cast<float>(y), 1, u"P"));
    return 0;
}

int vurkTLayer2D::checkX(int x) {
    if (x >= 0 && x < w) return 1;
    debugLogLine(u"vurkTLayer2D.checkX: X-Koordinate ausserhalb des zulaessigen Bereichs");
    return 0;
}

int vurkTLayer2D::checkY(int y) {
    if (y >= 0 && y < h) return 1;
    debugLogLine(u"vurkTLayer2D.checkY: Y-Koordinate ausserhalb des zulaessigen Bereichs");
    return 0;
}

int vurkTLayer2D::getDistanceX(int xa, int xb) {
    if (checkX(xa) != 1 || checkX(xb) != 1) return 0;
    return std::abs(xa - xb);
}

int vurkTLayer2D::getDistanceY(int ya, int yb) {
    if (checkY(ya) != 1 || checkY(yb) != 1) return 0;
    return std::abs(ya - yb);
}

float vurkTLayer2D::getDistance(int xa, int ya, int xb, int yb) {
    // An axis with an outside coordinate counts as 0, so only the other axis is measured: on a 10
    // x 10 grid, (0, 0) to (3, 99) gives 3.
    double dx = getDistanceX(xa, xb);
    double dy = getDistanceY(ya, yb);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
