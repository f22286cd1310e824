// The level-select map (screen 13).
#pragma once

int setRoadmapCoords();
int screenRoadmapPrepare();
int screenRoadmapShow();
