// The parts shared by the four power-up holder routines.
#pragma once

// The holder's vertical bob in pixels.
float powerup_bob(int k);
// The front part of holder k: drawing, charge, hover, click and armed glow.
int powerup_front(int k);
// Ends holder k's power-up: the holder is empty and idle.
int powerup_empty(int k);
