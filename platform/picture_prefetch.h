// PicturePrefetch: pictures decoded on background threads before the game
// loads them, by a pool of one worker per core the process may run on (at
// most six) below the frame's priority. A later load of the same file (for a
// picture inside a larger file: at the same offset) takes the outcome and the
// size found here instead of checking the file again, waiting for a decode
// still running; of pictures of 128x128 and more it also takes the decoded
// pixels, kept until their first upload. Smaller ones (font glyphs) decode
// again when they are first drawn. Whatever was not prefetched, or failed to
// decode here, is decoded by the load as always. The pixels are the same
// either way.
#pragma once

#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The picture that loadImageFrom (path) will read.
void prefetchPicture(const Text& path);
// Pictures inside a file whose bytes the caller has read: one starts at each
// offset (ascending), for loads from a stream on `path` at those offsets.
void prefetchEmbeddedPictures(const Text& path, const std::vector<uint8_t>& bytes,
                              const std::vector<int64_t>& offsets);
// The length in bytes of the PNG picture at `data`, by its chunks up to the
// end chunk; -1 when no whole PNG starts there.
int64_t pngByteLength(const uint8_t* data, size_t size);
// Waits for every queued decode, pictures and sounds, and forgets every
// picture no load has taken (the loads that follow decode for themselves)
// and the pixels decoded ahead for pictures loaded but not drawn yet (they
// decode from their file's bytes when first drawn).
void dropPrefetchedPictures();
