// Glyph rectangles and drawing positions of the font renderer.
#pragma once

// A rectangle in float pixels; the font fills X and Y from a glyph's draw offset and Width and
// Height from its drawn size.
struct TRectangle {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    static TRectangle Create(float x, float y, float width, float height);
    TRectangle Clone() const;
};

// A float position, zero by default.
struct TDrawingPoint {
    float X = 0.0f;
    float Y = 0.0f;

    static TDrawingPoint Create(float x, float y);
    TDrawingPoint Clone() const;
};

TRectangle MakeRectangle(float x, float y, float width, float height);
TDrawingPoint MakeDrawingPoint(float x, float y);
