// The effect pool: glows, sparks, shards, flashes, vanishing and flying items,
// fireworks, ice shards, snow and the power-ups' shots, in one set of fixed
// tables that a screen runs once per frame.
#pragma once

// Number of elements of the pool tables; slots 1 to 1099 hold effects.
constexpr int kPartTable = 1101;
// The slot at which the free-slot search gives up.
constexpr int kPartLimit = 1100;

// Effect x on the screen, pixels.
extern float gPartX[kPartTable];
// Effect y, pixels, growing downward.
extern float gPartY[kPartTable];
// Effect kind; 0 a free slot.
extern int gPartType[kPartTable];
// Age counter of the effect.
extern int gPartAge[kPartTable];
// x speed, pixels per pass.
extern float gPartVX[kPartTable];
// y speed, pixels per pass.
extern float gPartVY[kPartTable];
// Target of a shot (a cell index or an item slot), written by the spawner.
extern int gPartTarget[kPartTable];

// Loads the effect pictures (loading screen).
int loadEffectImages();
// Starts decoding loadEffectImages' pictures in the background.
void prefetchEffectImages();
// Takes the first free slot of 1..1099 and returns it, or 0 when none is free.
int spawnParticle(float x, float y, int kind, float vx, float vy);
// One pass: moves, draws, retires and lets every live effect act.
int updateParticles();
// Frees every slot.
int clearParticles();

// The light rays above the top edge, swinging with the frame count.
int drawRaysTop();
// The light rays twice at (x, y).
int drawRaysAt(int x, int y);
// The light rays twice at (x, y), at half size.
int drawRaysSmall(int x, int y);
