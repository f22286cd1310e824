// Which of SDL's renderers the window gets. On a machine without a GPU the
// accelerated renderer is a rasteriser on the CPU, which costs far more per
// frame than the software renderer drawing into the window's surface; the
// game then takes the surface. The player's own SDL variables win.
#pragma once

// The player's choice from the environment: SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION, each set when not empty.
struct RenderPathWish {
    bool driverSet = false;
    bool softwareDriver = false; // SDL_RENDER_DRIVER names the software renderer
    bool framebufferSet = false;
};
RenderPathWish renderPathWishFromEnvironment();

// Whether an OpenGL GL_RENDERER text names a rasteriser running on the CPU
// (llvmpipe, softpipe, swrast and the like).
bool isSoftwareRasterizer(const char* glRenderer);

// The path a renderer of this name gives the window, as the debug log
// names it: "surface" is the software renderer writing the window's surface
// to X directly (framebuffer acceleration off), "software" the same renderer
// behind an accelerated framebuffer; any other renderer goes by its name.
const char* renderPathOf(const char* rendererName);
