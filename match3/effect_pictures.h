// The pictures of the effect pool, each centred on its middle.
#pragma once

#include "app/bild.h"

// The bomb's flash.
extern TBild gImgBombflare;
// The star of fireworks and glow stars.
extern TBild gImgGlowstar;
// Glow balls 1 to 9 (sparks, drifts, the moss shot).
extern TBild gImgGlb[10];
// Glows 1 to 9 (glows, pulses, behind the goal flight).
extern TBild gImgGlo[10];
// Dirt shards 1 to 9.
extern TBild gImgDirt[10];
// The fireball.
extern TBild gImgDynamite;
// Ice cubes 1 and 2.
extern TBild gImgIcecube[3];
// Snowflakes; element n holds picture n + 1.
extern TBild gImgSnowflake[8];

// Element n of a holder table of `size` elements, or nothing outside it.
TBild* effect_picture(TBild* table, int size, int n);
// An item kind's picture on the current player's level; the plain pictures
// while there is no current player.
TBild* effect_item_picture(int kind);
// 1 while gCurPl names a player slot 1 to 9 that holds a profile.
int effects_have_player();
