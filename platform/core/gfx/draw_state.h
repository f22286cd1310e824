// The one shared drawing state behind the Render2D setters and getters.
#pragma once

#include "platform/core/gfx/draw_state_fields.h"

// The drawing state every draw call uses.
extern DrawState gDrawState;

// The clip cut to the back buffer; false when nothing is left of it.
bool effectiveClip(int& x, int& y, int& w, int& h);
