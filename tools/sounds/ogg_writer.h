// Encodes a sound as Ogg Vorbis (44.1 kHz stereo, VBR) with a fixed stream
// serial number, so the same sound always gives the same bytes.
#pragma once

#include "tools/sounds/synth.h"

#include <string>

namespace sounds {

bool writeOggVorbis(const std::string& path, const Sound& sound, float quality, int serial);

} // namespace sounds
