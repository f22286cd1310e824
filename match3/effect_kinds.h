// One pass of an effect of each kind range: its age, motion, look and end.
// Each works on its own pool slot.
#pragma once

int fxDrift(int slot);
int fxSpark(int slot);
int fxBigSpark(int slot);
int fxGlow(int slot);
int fxBigGlow(int slot);
int fxShard(int slot);
int fxPulse(int slot);
int fxBombFlash(int slot);
int fxFirework(int slot);
int fxItemVanish(int slot);
int fxFadeUp(int slot);
int fxHolderFlash(int slot);
int fxIceShard(int slot);
// Snow layer 1 to 3.
int fxSnowflake(int slot, int layer);

// The shared steps of the handlers.
// A random offset of -0.5 to 0.5 pixels in steps of 0.05.
float fx_jitter();
// Adds step to the slot's age, and in three passes of ten once more.
void fx_age_step(int slot, int step);
// Frees the slot.
void fx_free(int slot);
// The picture number of an offset in a capped set: 1 above 9.
int fx_capped(int offset);
