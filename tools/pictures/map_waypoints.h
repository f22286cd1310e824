// Centres of the map's hundred waypoints, levels 1..100 in order.
#pragma once

// Screen x and y of each level's waypoint on the map.
extern const int kMapWaypoints[100][2];
