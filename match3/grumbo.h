// The bonus creature that peeks in at the screen's edge now and then.
#pragma once

#include "app/bild.h"

class TGrumboBonus {
  public:
    TBild imgAppears;
    TBild imgHit;
    float w = 0;
    float h = 0;
    int inAction = 0;
    int isHit = 0;
    float positionX = 0;
    float positionY = 0;
    float directionX = 0;
    float directionY = 0;
    float speedIn = 0;
    float speedOut = 0;
    float minY = 90.0f;
    float maxY = 630.0f;
    int corner = 0;
    float rot = 0;
    int runtime = 0;
    int countIn = 20;
    int countIdle = 30;
    int countOut = 20;
    int duration = 70;
    int minimumPause = 1600;
    int nextAppearance = 0;
    int countDeathray = 0;
    int DeathrayTarget = 0;
    float DeathrayTargetX = 0;
    float deathrayTargetY = 0;
    int points = 1500;

    TGrumboBonus();
    // Starts decoding loadImages' pictures in the background.
    static void prefetchImages();
    int loadImages();
    int unloadImages();
    int Update();
    int tempSetXY(float x, float y);
    int setRandomSpot();
    int Appear();
    int Disappear();
    int Start();
    int Hitted();
    int PlaceBomb();
    int Stop();
    int CalcNextAppearance();
    int deathray();
};

// The bonus creature, driven by the game screen.
extern TGrumboBonus gGrumbo;
