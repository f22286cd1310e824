// The loader's side of the sound prefetch (platform/sound_prefetch.h).
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <vector>

// The clip's 16-bit samples as decodeSoundClip makes them at `rate`, once
// decoded; false when none was prefetched for the path or it is left to the
// load. The prefetch runs before the device is open, so it decodes at the
// rate asked of a device: a load at another rate decodes the file itself.
bool takePrefetchedSoundSamples(const Text& path, std::vector<int16_t>& samples, int& rate);
