/*
 * Moves an entity by a fixed step and keeps its angle, velocity, flags and distances. Move adds
 * the step only while the entity is moveable. The distances are stored fields that change only
 * through the Update calls, so after Move or BeamToXY they keep old values until UpdatAllDistances
 * runs.
 */
#include "framework/entity2d.h"

namespace {

void toggle(int& flag) {
    flag = flag == 0 ? 1 : 0;
}

} // namespace

vurkTEntity2D vurkTEntity2D::Create(float x, float y) {
    return vurkTEntity2D();
}

int vurkTEntity2D::incAngle(float d) {
    float a = angle + d;
    // Only one correction is made: 359.5 stays as it is, and adding 720 to 0 leaves 360.
    if (a > 359.0f) a -= 360.0f;
    angle = a;
    return 0;
}

int vurkTEntity2D::decAngle(float d) {
    float a = angle - d;
    // Likewise, subtracting 400 from 0 gives -40.
    if (a < 0.0f) a += 360.0f;
    angle = a;
    return 0;
}

int vurkTEntity2D::setAngle(float v) {
    angle = v >= 0.0f && v < 360.0f ? v : 0.0f;
    return 0;
}

int vurkTEntity2D::incVelocity(float d) {
    velocity += d;
    return 0;
}

int vurkTEntity2D::decVelocity(float d) {
    velocity -= d;
    return 0;
}

int vurkTEntity2D::Move() {
    if (isMoveable != 0) curCoord.add(vecMove);
    return 0;
}

int vurkTEntity2D::BeamToXY(float x, float y) {
    curCoord.setXY(x, y);
    return 0;
}

int vurkTEntity2D::toggleVisibility() {
    toggle(isVisible);
    return 0;
}

int vurkTEntity2D::toggleMovability() {
    toggle(isMoveable);
    return 0;
}

int vurkTEntity2D::toggleBounce() {
    toggle(canBounce);
    return 0;
}

int vurkTEntity2D::UpdatAllDistances() {
    UpdateDistance();
    UpdateDistanceLeft();
    UpdateDistancePassed();
    return 0;
}

int vurkTEntity2D::UpdateDistance() {
    Distance = vurkTVector2::getDistance(srcCoord, dstCoord);
    return 0;
}

int vurkTEntity2D::UpdateDistancePassed() {
    DistancePassed = vurkTVector2::getDistance(srcCoord, curCoord);
    return 0;
}

int vurkTEntity2D::UpdateDistanceLeft() {
    DistanceLeft = vurkTVector2::getDistance(curCoord, dstCoord);
    return 0;
}
