#include "match3/effects.h"

int loadEffectImages() { return 0; }

int spawnParticle(float x, float y, int kind, float vx, float vy) { return 0; }

int updateParticles() { return 0; }

int clearParticles() { return 0; }
