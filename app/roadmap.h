// The level-select map (screen 13): the 100 waypoints of the ten weeks, the
// week's snow patches, the broom walk after a won level, and the start of a
// level.
#pragma once

// Centre of each level's waypoint on the screen, levels 1 to 100 (entry 0 stays 0).
extern int gRoadmapX[101];
extern int gRoadmapY[101];
// Frames since the map was entered; 0 at entry.
extern int gMapTick;
// 1 when the map follows a won level: it plays the broom walk and the snow
// melting, and clears it from its 101st frame on.
extern int gLevelWon;

// Reads the waypoints of the built-in table (start-up).
int setRoadmapCoords();
int screenRoadmapPrepare();
// Updates and draws one frame of the map.
int screenRoadmapShow();
// Places, melts and draws the ten snow patches.
int roadmap_draw_snow();
// Loads the map's pictures.
int mapstuff_load_dynamic();
// Unloads them, except the sign.
int mapstuff_delete_dynamic();
// The current level's name, or the all-done text once the story is finished
// (not shown by the map).
int draw_level_or_alldone();
