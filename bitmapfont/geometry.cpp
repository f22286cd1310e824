/*
 * Builds rectangles and points by setting each field on a default value; Clone and the free Make
 * functions both lead to Create, so every path produces the same field-by-field value.
 */
#include "bitmapfont/geometry.h"

TRectangle TRectangle::Create(float x, float y, float width, float height) {
    TRectangle r;
    r.X = x;
    r.Y = y;
    r.Width = width;
    r.Height = height;
    return r;
}

TRectangle TRectangle::Clone() const {
    return MakeRectangle(X, Y, Width, Height);
}

TDrawingPoint TDrawingPoint::Create(float x, float y) {
    TDrawingPoint p;
    p.X = x;
    p.Y = y;
    return p;
}

TDrawingPoint TDrawingPoint::Clone() const {
    return MakeDrawingPoint(X, Y);
}

TRectangle MakeRectangle(float x, float y, float width, float height) {
    return TRectangle::Create(x, y, width, height);
}

TDrawingPoint MakeDrawingPoint(float x, float y) {
    return TDrawingPoint::Create(x, y);
}
