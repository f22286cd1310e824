// SoundPrefetch: sound files decoded on the background pool of the picture
// prefetch (platform/picture_prefetch.h) before the game loads them. A file
// the load would decode whole is decoded here straight into the clip's
// 16-bit samples, at the rate asked of the audio device; a later
// loadSoundClip of the same path takes those samples (waiting for a decode
// still running) when the device plays at that rate, and decodes the file
// itself otherwise. The clip is the same either way. Files that play while
// they decode (long music) and files that cannot be decoded are left to the
// load.
#pragma once

#include "platform/text.h"

// Each call readies one load of the path.
void prefetchSoundClip(const Text& path);
// Forgets every decoded sound no load has taken (the loads that follow
// decode their files themselves).
void dropPrefetchedSounds();
