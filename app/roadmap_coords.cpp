/*
 * Copies kRoadmapWaypoints, read as 100 x,y pairs in level order, into gRoadmapX and gRoadmapY;
 * index 0 is never written.
 */
#include "app/roadmap.h"
#include "app/roadmap_coords.h"
#include "app/trace.h"

int gRoadmapX[101];
int gRoadmapY[101];

int setRoadmapCoords() {
    trace(u"-> setRoadmapCoords()");
    const int* read = kRoadmapWaypoints;
    for (int level = 1; level <= 100; ++level) {
        gRoadmapX[level] = *read++;
        gRoadmapY[level] = *read++;
    }
    trace(u"<- setRoadmmapCoords()");
    return 0;
}
