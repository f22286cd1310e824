// Which of SDL's renderers the window gets. On a machine without a GPU the
// accelerated renderer is a rasteriser on the CPU, which costs far more per
// frame than the software renderer drawing into the window's surface; the
// game then takes the surface. Where a GPU device exists, what OpenGL runs
// on is found out before the window is made (render_path_probe.h). The
// player's own SDL variables win, a render driver only when SDL has it.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// The player's choice: SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION,
// each set when not empty. A driver that names none of SDL's renderers (as
// SDL matches them, whatever the case) counts as not set: SDL would take
// its first accelerated renderer for it, OpenGL on a CPU rasteriser where
// there is no GPU.
struct RenderPathWish {
    bool driverSet = false;
    bool softwareDriver = false; // SDL_RENDER_DRIVER names the software renderer
    bool framebufferSet = false;
    std::string unknownDriver; // the driver named that SDL does not have, as logged
};
RenderPathWish renderPathWishOf(const char* driver, const char* framebuffer,
                                const std::vector<std::string>& sdlDrivers);
// From the environment, with the renderers this SDL has.
RenderPathWish renderPathWishFromEnvironment();

// For the debug log, when the player's driver was not taken: the name
// (printable ASCII, cut to a few dozen characters) and that the default
// path was taken; empty when there is nothing to say.
std::string describeUnknownDriver(const RenderPathWish& wish);

// Whether the device folder (/dev) holds a node a GPU is rendered through:
// an entry in dri/ (the kernel's render and card nodes) or a vendor's own
// (nvidia*, dxg, mali*, kgsl*, galcore, pvr*). Without one, OpenGL here is
// a rasteriser on the CPU and no probe is needed.
bool hasGpuDeviceNode(const char* deviceFolder);

// The flags the game asks an accelerated renderer with; the probe asks with
// the same, so it gets the renderer the game would get.
constexpr Uint32 kAcceleratedRendererFlags =
    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;

// Whether an OpenGL GL_RENDERER text names a rasteriser running on the CPU
// (llvmpipe, softpipe, swrast and the like).
bool isSoftwareRasterizer(const char* glRenderer);

// The GL_RENDERER of an OpenGL renderer just made (its context is current),
// or null for other renderers.
const char* glRendererOf(SDL_Renderer* renderer);

// The path a renderer of this name gives the window, as the debug log
// names it: "surface" is the software renderer writing the window's surface
// to X directly (framebuffer acceleration off), "software" the same renderer
// behind an accelerated framebuffer; any other renderer goes by its name.
const char* renderPathOf(const char* rendererName);

// What the probe found: the accelerated renderer SDL made for a window
// ("none" when it made none) and, for an OpenGL one, its GL_RENDERER; with
// none, why (SDL's error, or the X server's refusal met on the way).
struct RenderProbeAnswer {
    std::string renderer;
    std::string glRenderer;
    std::string failure;
};

// The probe's answer or why there is none.
struct RenderProbeOutcome {
    enum class Status {
        Answered,
        NoGpuDevice, // no device a GPU is driven through: OpenGL can only run on the CPU
        NotRun,      // the player chose the renderer
        Unended,     // not made again: an earlier start's try never ended (render_try.h)
    };
    Status status = Status::NotRun;
    RenderProbeAnswer answer;
};

enum class RenderPathChoice {
    PlayersDriver, // SDL_RENDER_DRIVER: SDL makes the renderer of that name
    Accelerated,   // the probe found an accelerated renderer on a GPU
    Software,      // the software renderer (on the window surface unless the
                   // player's SDL_FRAMEBUFFER_ACCELERATION says otherwise)
};

// Without the player's driver: an accelerated renderer only where the probe
// answered with one that does not rasterise on the CPU; otherwise the
// software renderer, which works on every display.
RenderPathChoice chooseRenderPath(const RenderPathWish& wish, const RenderProbeOutcome& probe);

// For the debug log's path line when the software renderer was chosen:
// why, e.g. " in place of opengl (llvmpipe ...)", ", no GPU device" or
// ", no accelerated renderer: X error BadValue ..." or ", the try of an
// earlier start did not end".
std::string describeRenderProbe(const RenderProbeOutcome& probe);
