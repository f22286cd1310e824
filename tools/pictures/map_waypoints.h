// Centres of the map's hundred waypoints, levels 1..100 in order: the
// game's own table.
#pragma once

#include "app/roadmap_coords.h"

// Screen x and y of the waypoint of level i + 1 (i = 0..99).
inline int mapWaypointX(int i) {
    return kRoadmapWaypoints[2 * i];
}
inline int mapWaypointY(int i) {
    return kRoadmapWaypoints[2 * i + 1];
}
