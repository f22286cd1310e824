#include "app/roadmap.h"

int setRoadmapCoords() { return 0; }

int screenRoadmapPrepare() { return 0; }

int screenRoadmapShow() { return 0; }
