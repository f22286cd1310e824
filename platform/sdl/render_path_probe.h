// Which renderer a window would get here, found out in the game's own
// process before its window is made: where the machine has a GPU device at
// all, a hidden window is given an accelerated renderer, which is named
// (with its GL_RENDERER for OpenGL) and let go again. A renderer found to
// rasterise on the CPU leaves its GL driver loaded in the process for the
// rest of the session (Mesa's llvmpipe: about 60 MB more resident on the
// board, most of it the driver's and LLVM's code), which is why the probe
// is made only where a GPU device exists.
#pragma once

#include "platform/sdl/render_path.h"

// The probe for the window about to be made (the video system is up):
// NotRun when the player's SDL_RENDER_DRIVER chose the renderer already,
// NoGpuDevice without a GPU device (hasGpuDeviceNode on /dev), else the
// renderer found ("none" when SDL made no accelerated one).
RenderProbeOutcome probeRenderPath();
