// The framework's moving two-dimensional entity: start, destination, current
// position and the step of one move, with an angle and the distances between
// them.
#pragma once

#include "framework/vector2.h"

class vurkTEntity2D {
  public:
    vurkTVector2 srcCoord;
    vurkTVector2 dstCoord;
    vurkTVector2 curCoord;
    // The step added by each Move.
    vurkTVector2 vecMove;
    float velocity = 0;
    float Distance = 0;
    float DistancePassed = 0;
    float DistanceLeft = 0;
    // Degrees.
    float angle = 0;
    float TimeDelta = 0;
    float duration = 0;
    int isSolid = 0;
    int isMoveable = 0;
    int isVisible = 0;
    int canBounce = 0;

    // x and y are not used.
    static vurkTEntity2D Create(float x, float y);
    // Wraps once above 359 (not 360).
    int incAngle(float d);
    // Wraps once below 0.
    int decAngle(float d);
    // Angles outside 0 <= v < 360 become 0.
    int setAngle(float v);
    float getAngle() const { return angle; }
    int incVelocity(float d);
    int decVelocity(float d);
    // Adds vecMove to the current position while the entity is moveable.
    int Move();
    int BeamToXY(float x, float y);
    int toggleVisibility();
    int toggleMovability();
    int toggleBounce();
    int UpdatAllDistances();
    int UpdateDistance();
    int UpdateDistancePassed();
    int UpdateDistanceLeft();
};
