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

struct _XDisplay; // Xlib's Display

// An accelerated renderer (kAcceleratedRendererFlags, or the player's
// SDL_RENDER_DRIVER) for the window, made, and for OpenGL asked its
// GL_RENDERER (into `glRenderer`), with the X protocol errors of both
// caught (x11_connection.h): a driver that cannot start has the X server
// refuse its requests, and Xlib's own answer is exit(). Null when SDL made
// none or the server refused a request on the way, in this trap or in one
// it is made in (what SDL made is let go), with why in `failure`.
SDL_Renderer* makeAcceleratedRenderer(SDL_Window* window, std::string& glRenderer,
                                      std::string& failure);

// The probe for the window about to be made (the video system is up):
// NotRun when the player's SDL_RENDER_DRIVER chose the renderer already,
// NoGpuDevice without a GPU device (hasGpuDeviceNode on /dev), else the
// renderer found ("none" when makeAcceleratedRenderer made none, or the X
// server refused a request while it was asked or let go with the window).
// `display` is SDL's X connection that the probe's window was on (null
// when it made none, or not on X11): the game's window is made on it too.
RenderProbeOutcome probeRenderPath(_XDisplay*& display);
