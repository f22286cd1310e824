// The render path choice: which GL renderers count as rasterisers on the
// CPU, and how the path taken is named.
#include "platform/sdl/render_path.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct RasterizerCase {
    const char* glRenderer;
    bool onCpu;
};

TEST(RenderPath, RasterizersOnTheCpuAreToldFromGpus) {
    const RasterizerCase cases[] = {
        {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
        {"LLVMPIPE", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Gallium 0.4 on SWR ", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const RasterizerCase& c : cases)
        EXPECT_EQ(isSoftwareRasterizer(c.glRenderer), c.onCpu)
            << (c.glRenderer != nullptr ? c.glRenderer : "(null)");
}

struct PathCase {
    const char* renderer;
    const char* framebufferHint; // null: not set
    const char* path;
};

TEST(RenderPath, ThePathIsNamedByTheRendererAndTheFramebuffer) {
    const PathCase cases[] = {
        {"software", "0", "surface"},  {"software", "false", "surface"},
        {"software", "1", "software"}, {"software", nullptr, "software"},
        {"opengl", "0", "opengl"},     {"opengles2", nullptr, "opengles2"},
        {nullptr, nullptr, "none"},
    };
    for (const PathCase& c : cases) {
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (c.framebufferHint != nullptr)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, c.framebufferHint);
        EXPECT_STREQ(renderPathOf(c.renderer), c.path)
            << (c.renderer ? c.renderer : "(null)") << " "
            << (c.framebufferHint ? c.framebufferHint : "(unset)");
    }
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

TEST(RenderPath, ThePlayersVariablesAreReadWhenNotEmpty) {
    struct Case {
        const char* driver;
        const char* framebuffer;
        RenderPathWish wish;
    };
    const Case cases[] = {
        {nullptr, nullptr, {false, false, false}},  {"", "", {false, false, false}},
        {"software", nullptr, {true, true, false}}, {"Software", "1", {true, true, true}},
        {"opengl", nullptr, {true, false, false}},  {nullptr, "0", {false, false, true}},
    };
    for (const Case& c : cases) {
        if (c.driver)
            setenv("SDL_RENDER_DRIVER", c.driver, 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        if (c.framebuffer)
            setenv("SDL_FRAMEBUFFER_ACCELERATION", c.framebuffer, 1);
        else
            unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        const RenderPathWish wish = renderPathWishFromEnvironment();
        EXPECT_EQ(wish.driverSet, c.wish.driverSet) << (c.driver ? c.driver : "(unset)");
        EXPECT_EQ(wish.softwareDriver, c.wish.softwareDriver) << (c.driver ? c.driver : "(unset)");
        EXPECT_EQ(wish.framebufferSet, c.wish.framebufferSet)
            << (c.framebuffer ? c.framebuffer : "(unset)");
    }
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

} // namespace
