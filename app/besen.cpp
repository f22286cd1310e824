#include "app/besen.h"

TBesen gBesen;

int TBesen::Prepare() {
    bild.LoadFromDisk(u"data/roadmap/besen.png", 1, kImageDefault);
    return 0;
}
