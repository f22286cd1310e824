// SoundPrefetch: sound files decoded on the background pool of the picture
// prefetch (platform/picture_prefetch.h) before the game loads them. A later
// loadSoundClip of the same path takes the decoded samples, waiting for a
// decode still running; the clip is the same either way. Files that play
// while they decode (long music) and files that cannot be decoded are left
// to the load.
#pragma once

#include "platform/text.h"

// Each call readies one load of the path.
void prefetchSoundClip(const Text& path);
