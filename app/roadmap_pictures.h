// Pictures of the level-select map, loaded on every entry into it.
#pragma once

#include "app/bild.h"
#include "framework/bild.h"

// The landscape, "data/roadmap/roadmap.png", top-left at (0, 0).
extern TBild gImgRoadmap;
// The current tenth level of a week, "data/roadmap/stage-waypoint-aktiv.png", centred.
extern TBild gImgStageWpActive;
// A tenth level already played, "data/roadmap/stage-waypoint-inaktiv.png", centred.
extern TBild gImgStageWpInactive;
// The current level, "data/roadmap/waypoint-aktiv.png", centred; also the waypoints' hit mask.
extern TBild gImgWpActive;
// A level already played, "data/roadmap/waypoint-inaktiv.png", centred.
extern TBild gImgWpInactive;
// The compass rose, "data/roadmap/kompass.png", centred at (140, 60).
extern vurkTBild gImgCompass;
// The sign with a level's name and best time, "data/roadmap/sign.png", top-left.
extern TBild gImgSign;
// Snow patches 1 to 10 over the weeks not reached yet, "data/roadmap/snow/snowNN.png", top-left.
extern vurkTBild gImgSnow[11];
