// The seven looping tracks: light, wintry pieces whose end flows into
// their start.
#pragma once

#include "tools/sounds/synth.h"

#include <string>
#include <vector>

namespace sounds {

const std::vector<std::string>& trackNames();
// The track of that name, already at the common loudness; empty if unknown.
Sound makeTrack(const std::string& name);

} // namespace sounds
