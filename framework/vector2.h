// The framework's two-dimensional vector of single-precision floats. The type
// functions (static members) return new vectors and leave their arguments
// alone; the methods change the vector they are called on.
#pragma once

class vurkTVector2 {
  public:
    float x = 0;
    float y = 0;

    vurkTVector2() = default;
    vurkTVector2(float vx, float vy) { setXY(vx, vy); }

    static vurkTVector2 Create(float vx, float vy);
    static vurkTVector2 sum(const vurkTVector2& a, const vurkTVector2& b);
    // 1 when equal; with exact 0 the components are truncated toward zero
    // before they are compared.
    static int equality(const vurkTVector2& a, const vurkTVector2& b, int exact);
    static vurkTVector2 multiplyByScalar(const vurkTVector2& a, float s);
    // Component by component.
    static vurkTVector2 multiplyByVector(const vurkTVector2& a, const vurkTVector2& b);
    // b.x - a.x.
    static float getDistanceX(const vurkTVector2& a, const vurkTVector2& b);
    // b.y - a.y.
    static float getDistanceY(const vurkTVector2& a, const vurkTVector2& b);
    static float getDistance(const vurkTVector2& a, const vurkTVector2& b);
    // The vector from a to b.
    static vurkTVector2 getDistanceXY(const vurkTVector2& a, const vurkTVector2& b);
    // The unit vector; the zero vector gives (0, 0).
    static vurkTVector2 normalize(const vurkTVector2& a);
    // The arc sine in degrees of the cosine between a and b (0 for
    // perpendicular vectors, 90 for parallel ones); 0 when either is zero.
    static float getAngle(const vurkTVector2& a, const vurkTVector2& b);
    static vurkTVector2 negate(const vurkTVector2& a);
    int add(const vurkTVector2& other);
    float getX() const { return x; }
    float getY() const { return y; }
    int setX(float v);
    int setY(float v);
    int setXY(float vx, float vy);
    // Copies the other vector's values.
    int Move(const vurkTVector2& other);
    static float dotProd(const vurkTVector2& a, const vurkTVector2& b);
    float Dot(const vurkTVector2& other) const;
    // Does nothing.
    static int reflect();
};
