/*
 * Implements the vector type's arithmetic on its two float components. The static functions build
 * their results from copies of their arguments, while add, the setters and Move change the vector
 * they are called on. Lengths, distances and angles square and take roots in double and convert
 * back to float only at the end. The dot product stays in float.
 */
#include "framework/vector2.h"

#include "platform/degree_math.h"

#include <algorithm>
#include <cmath>

namespace {

// Each component is widened to double before it is squared, so the sum is not formed in float. For
// example, (3, 4) gives 5.
double lengthOf(const vurkTVector2& v) {
    return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
}

} // namespace

vurkTVector2 vurkTVector2::Create(float vx, float vy) {
    vurkTVector2 v;
    v.setXY(vx, vy);
    return v;
}

vurkTVector2 vurkTVector2::sum(const vurkTVector2& a, const vurkTVector2& b) {
    return vurkTVector2(a.x + b.x, a.y + b.y);
}

int vurkTVector2::equality(const vurkTVector2& a, const vurkTVector2& b, int exact) {
    if (exact != 0) return a.x == b.x && a.y == b.y ? 1 : 0;
    // Truncation toward zero puts (2.9, -0.5) and (2.1, 0.4) in one cell. Both x values become 2,
    // and -0 equals 0, so the result is 1.
    return std::trunc(a.x) == std::trunc(b.x) && std::trunc(a.y) == std::trunc(b.y) ? 1 : 0;
}

vurkTVector2 vurkTVector2::multiplyByScalar(const vurkTVector2& a, float s) {
    return vurkTVector2(a.x * s, a.y * s);
}

vurkTVector2 vurkTVector2::multiplyByVector(const vurkTVector2& a, const vurkTVector2& b) {
    return vurkTVector2(a.x * b.x, a.y * b.y);
}

float vurkTVector2::getDistanceX(const vurkTVector2& a, const vurkTVector2& b) {
    return b.x - a.x;
}

float vurkTVector2::getDistanceY(const vurkTVector2& a, const vurkTVector2& b) {
    return b.y - a.y;
}

float vurkTVector2::getDistance(const vurkTVector2& a, const vurkTVector2& b) {
    // The differences are squared in double. For example, a = (0, 0) and b = (3, 4) gives sqrt(9 +
    // 16) = 5.
    double dx = getDistanceX(a, b);
    double dy = getDistanceY(a, b);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

vurkTVector2 vurkTVector2::getDistanceXY(const vurkTVector2& a, const vurkTVector2& b) {
    return vurkTVector2(b.x - a.x, b.y - a.y);
}

vurkTVector2 vurkTVector2::normalize(const vurkTVector2& a) {
    double length = lengthOf(a);
    // A zero length would divide by zero below, so it returns the default (0, 0) instead.
    if (length == 0) return vurkTVector2();
    double k = 1.0 / length;
    return vurkTVector2(static_cast<float>(a.x * k), static_cast<float>(a.y * k));
}

float vurkTVector2::getAngle(const vurkTVector2& a, const vurkTVector2& b) {
    double lengths = lengthOf(b) * lengthOf(a);
    if (lengths == 0) return 0;
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
    // Rounding can carry the cosine of parallel vectors a hair past 1.
    double cosine = std::clamp(dot / lengths, -1.0, 1.0);
    // For a = (1, 0) and b = (1, 1), the cosine is 1 / sqrt(2) ≈ 0.7071, and its arc sine gives
    // 45.
    return static_cast<float>(asinDeg(cosine));
}

vurkTVector2 vurkTVector2::negate(const vurkTVector2& a) {
    // Multiplies component by component with (-1, -1), so (2, -3) becomes (-2, 3).
    return multiplyByVector(a, vurkTVector2(-1, -1));
}

int vurkTVector2::add(const vurkTVector2& other) {
    x += other.x;
    y += other.y;
    return 1;
}

int vurkTVector2::setX(float v) {
    x = v;
    return 1;
}

int vurkTVector2::setY(float v) {
    y = v;
    return 1;
}

int vurkTVector2::setXY(float vx, float vy) {
    // The two-argument constructor also goes through here, so both components are always set
    // together.
    setX(vx);
    setY(vy);
    return 1;
}

int vurkTVector2::Move(const vurkTVector2& other) {
    setX(other.x);
    setY(other.y);
    return 1;
}

float vurkTVector2::dotProd(const vurkTVector2& a, const vurkTVector2& b) {
    float px = a.x * b.x;
    // Unlike getAngle, this sums in float, so very large components can lose precision or overflow
    // to infinity.
    float py = a.y * b.y;
    return px + py;
}

float vurkTVector2::Dot(const vurkTVector2& other) const {
    // Uses this vector as a and other as b in dotProd.
    return dotProd(*this, other);
}

int vurkTVector2::reflect() {
    return 0;
}
