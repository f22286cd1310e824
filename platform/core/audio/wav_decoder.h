// WAV files (integer PCM of 8 to 32 bits, 32-bit float) to stereo frames.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct DecodedFrames {
    int rate = 0;
    std::vector<float> frames; // stereo, interleaved L R
};

// True when the bytes start like a WAV file.
bool looksLikeWav(const std::vector<uint8_t>& bytes);
// Nothing when the file is damaged or its sample format is unknown.
std::optional<DecodedFrames> decodeWav(const std::vector<uint8_t>& bytes);
