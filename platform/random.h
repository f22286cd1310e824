// RandomSource: one Park-Miller generator (multiplier 48271, modulus 2^31-1).
// Every call of randomReal or randomInt steps the state exactly once.
#pragma once

#include <cstdint>

void seedRandom(int64_t seed);
// lo <= v < hi (in single precision too); lo when a == b; either order.
float randomReal(float a, float b);
// Both bounds included, either order.
int32_t randomInt(int32_t a, int32_t b);
// The raw state, for tests.
uint32_t randomState();
