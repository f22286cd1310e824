// The 22 sound effects of the game, each made for its event.
#pragma once

#include "tools/sounds/synth.h"

#include <string>
#include <vector>

namespace sounds {

// File names without ".ogg", in the game's sound numbering 1..22.
const std::vector<std::string>& effectNames();
// The effect of that name; an empty sound for an unknown name.
Sound makeEffect(const std::string& name);

} // namespace sounds
