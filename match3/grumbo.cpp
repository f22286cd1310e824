#include "match3/grumbo.h"

TGrumboBonus gGrumbo;

TGrumboBonus::TGrumboBonus() {
    duration = countIn + countIdle + countOut;
}

int TGrumboBonus::loadImages() {
    return 0;
}

int TGrumboBonus::unloadImages() {
    return 0;
}

int TGrumboBonus::Update() {
    return 0;
}

int TGrumboBonus::tempSetXY(float x, float y) {
    return 0;
}

int TGrumboBonus::setRandomSpot() {
    return 0;
}

int TGrumboBonus::Appear() {
    return 0;
}

int TGrumboBonus::Disappear() {
    return 0;
}

int TGrumboBonus::Start() {
    return 0;
}

int TGrumboBonus::Hitted() {
    return 0;
}

int TGrumboBonus::PlaceBomb() {
    return 0;
}

int TGrumboBonus::Stop() {
    return 0;
}

int TGrumboBonus::CalcNextAppearance() {
    return 0;
}

int TGrumboBonus::deathray() {
    return 0;
}
