// The effect pool: particles, flights and shots.
#pragma once

int loadEffectImages();
// Takes the first free slot of 1..1099 and returns it, or 0 when none is free.
int spawnParticle(float x, float y, int kind, float vx, float vy);
int updateParticles();
int clearParticles();
