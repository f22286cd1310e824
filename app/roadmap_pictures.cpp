/*
 * Defines the map's pictures, loads them on every entry into the map and unloads them again.
 * mapstuff_delete_dynamic leaves gImgSign loaded, so after the first entry the sign is reloaded on
 * each later entry without being unloaded.
 */
#include "app/roadmap_pictures.h"

#include "app/roadmap.h"
#include "app/trace.h"

TBild gImgRoadmap;
TBild gImgStageWpActive;
TBild gImgStageWpInactive;
TBild gImgWpActive;
TBild gImgWpInactive;
vurkTBild gImgCompass;
TBild gImgSign;
vurkTBild gImgSnow[11];

namespace {
constexpr int kSnowPatches = 10;

// Loads with kImageDefault and centres the handle; this is used for the four waypoint pictures.
void load_centred(TBild& holder, const Text& path) {
    holder.LoadFromDisk(path, kImageDefault);
    holder.Center();
}

// Builds two-digit numbers: 1 gives "snow01.png" and 10 gives "snow10.png".
Text snow_path(int i) {
    return u"data/roadmap/snow/snow" + intToText(i / 10) + intToText(i % 10) + u".png";
}
} // namespace

int mapstuff_load_dynamic() {
    trace(u"-> mapstuff_load_dynamic()");
    gImgRoadmap.LoadFromDisk(u"data/roadmap/roadmap.png", 0);
    load_centred(gImgStageWpActive, u"data/roadmap/stage-waypoint-aktiv.png");
    load_centred(gImgStageWpInactive, u"data/roadmap/stage-waypoint-inaktiv.png");
    load_centred(gImgWpActive, u"data/roadmap/waypoint-aktiv.png");
    load_centred(gImgWpInactive, u"data/roadmap/waypoint-inaktiv.png");
    gImgCompass.LoadFromDisk(u"data/roadmap/kompass.png", 1, kImageDefault);
    gImgSign.LoadFromDisk(u"data/roadmap/sign.png", 0);
    for (int i = 1; i <= kSnowPatches; ++i)
        gImgSnow[i].LoadFromDisk(snow_path(i), 0, kImageDefault);
    trace(u"<- mapstuff_load_dynamic()");
    return 0;
}

int mapstuff_delete_dynamic() {
    gImgRoadmap.Unload();
    gImgWpActive.Unload();
    gImgWpInactive.Unload();
    gImgStageWpActive.Unload();
    gImgStageWpInactive.Unload();
    gImgCompass.Unload();
    for (int i = 1; i <= kSnowPatches; ++i)
        gImgSnow[i].Unload();
    return 0;
}
