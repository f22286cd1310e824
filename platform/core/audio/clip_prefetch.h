// The loader's side of the sound prefetch (platform/sound_prefetch.h).
#pragma once

#include "platform/text.h"

#include <vector>

// The stereo frames of a prefetched sound at its own rate, once decoded;
// false when none was prefetched for the path or it is left to the load.
bool takePrefetchedSoundFrames(const Text& path, std::vector<float>& frames, int& rate);
