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

#include <string>

// An accelerated renderer (kAcceleratedRendererFlags, or the player's
// SDL_RENDER_DRIVER) for the window, made with the X protocol errors of the
// making caught (x11_connection.h): a driver that cannot start has the X
// server refuse its requests, and Xlib's own answer is exit(). Null when
// SDL made none or the server refused a request on the way (what SDL made
// is let go), with why in `failure`.
SDL_Renderer* makeAcceleratedRenderer(SDL_Window* window, std::string& failure);

// The probe for the window about to be made (the video system is up):
// NotRun when the player's SDL_RENDER_DRIVER chose the renderer already,
// NoGpuDevice without a GPU device (hasGpuDeviceNode on /dev), else the
// renderer found ("none" when makeAcceleratedRenderer made none, or the X
// server refused a request while the window was let go).
RenderProbeOutcome probeRenderPath();
