// WAV files (integer PCM of 8 to 32 bits, 32-bit float) to stereo frames.
#pragma once

#include "platform/core/audio/frame_source.h"

#include <cstdint>
#include <memory>
#include <vector>

// True when the bytes start like a WAV file.
bool looksLikeWav(const std::vector<uint8_t>& bytes);
// The file's frames, decoded as they are read; nothing when the file is
// damaged or its sample format is unknown. `frames` (optional) receives how
// many it holds.
std::unique_ptr<FrameSource> openWav(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                     int64_t* frames = nullptr);
