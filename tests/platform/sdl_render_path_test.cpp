// The render path choice: which GL renderers count as rasterisers on the
// CPU, which device folders hold a GPU, the choice made of the probe's
// outcome, and how the path taken is named.
#include "platform/sdl/render_path.h"

#include "tests/platform/base_temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct RasterizerCase {
    const char* glRenderer;
    bool onCpu;
};

// Every string a GL driver might report is run through isSoftwareRasterizer. The case of the name
// is ignored ("LLVMPIPE"), and a trailing space is allowed ("SWR "). The empty string and a null
// pointer must both count as not on the CPU.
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
    // A null renderer is printed as "(null)" because streaming a null char pointer is undefined.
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
    // A "software" renderer is named "surface" only when the framebuffer hint is "0" or "false".
    // With "1" or no hint it stays "software". Any other renderer is named as given, and a null
    // renderer gives "none".
    const PathCase cases[] = {
        {"software", "0", "surface"},  {"software", "false", "surface"},
        {"software", "1", "software"}, {"software", nullptr, "software"},
        {"opengl", "0", "opengl"},     {"opengles2", nullptr, "opengles2"},
        {nullptr, nullptr, "none"},
    };
    for (const PathCase& c : cases) {
        // SDL falls back to the environment variable of a hint's name when the hint itself is
        // unset. So both the variable and the hint are cleared, or a value from an earlier case or
        // the shell would leak in.
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (c.framebufferHint != nullptr)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, c.framebufferHint);
        EXPECT_STREQ(renderPathOf(c.renderer), c.path)
            << (c.renderer ? c.renderer : "(null)") << " "
            << (c.framebufferHint ? c.framebufferHint : "(unset)");
    }
    // Later tests then see the hint unset.
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

TEST(RenderPath, ThePlayersVariablesAreReadWhenNotEmpty) {
    struct Case {
        const char* driver;
        const char* framebuffer;
        // The wish is initialised in the order driverSet, softwareDriver, framebufferSet,
        // unknownDriver, which are the fields checked below.
        RenderPathWish wish;
    };
    // The renderers of the SDL the game runs with: this one has both.
    const Case cases[] = {
        {nullptr, nullptr, {false, false, false, ""}},
        {"", "", {false, false, false, ""}},
        {"software", nullptr, {true, true, false, ""}},
        {"Software", "1", {true, true, true, ""}},
        {"opengl", nullptr, {true, false, false, ""}},
        {"OpenGL", nullptr, {true, false, false, ""}},
        {nullptr, "0", {false, false, true, ""}},
        {"vulkan", "1", {false, false, true, "vulkan"}},
    };
    // An empty variable counts as unset. A driver name matches whatever its case. Any framebuffer
    // value, even "0", marks framebufferSet. "vulkan" is no driver of this SDL, so it is kept in
    // unknownDriver and driverSet stays false.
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
        EXPECT_EQ(wish.unknownDriver, c.wish.unknownDriver) << (c.driver ? c.driver : "(unset)");
    }
    // The variables are cleared so no later test reads this test's last case.
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

TEST(RenderPath, ADriverSdlDoesNotHaveCountsAsNotSet) {
    // The list of drivers is passed explicitly, so the result does not depend on which SDL the
    // test is linked with.
    const std::vector<std::string> sdl = {"opengl", "opengles2", "software"};
    const std::string longName(5000, 'x');
    struct Case {
        const char* driver;
        bool known;
    };
    // A name must equal a listed driver apart from case. A trailing space, a prefix ("open"), a
    // near miss ("opengles", "softwre") or a 5000-character name are all unknown.
    const Case cases[] = {
        {"opengl", true},  {"OPENGLES2", true}, {"SoftWare", true},        {"direct3d", false},
        {"vulkan", false}, {"softwre", false},  {"opengl ", false},        {"open", false},
        {"metal", false},  {"opengles", false}, {longName.c_str(), false},
    };
    for (const Case& c : cases) {
        const RenderPathWish wish = renderPathWishOf(c.driver, nullptr, sdl);
        EXPECT_EQ(wish.driverSet, c.known) << c.driver;
        // A known name leaves unknownDriver empty, and an unknown one is kept as given.
        EXPECT_EQ(wish.unknownDriver, c.known ? "" : c.driver);
        EXPECT_FALSE(wish.framebufferSet);
        // Not set: the probe and the default choice run as without it.
        RenderProbeOutcome noGpu;
        // With no GPU device, a known driver gives PlayersDriver. An unknown one falls back to
        // Software, just as if no driver were set.
        noGpu.status = RenderProbeOutcome::Status::NoGpuDevice;
        EXPECT_EQ(chooseRenderPath(wish, noGpu),
                  c.known ? RenderPathChoice::PlayersDriver : RenderPathChoice::Software)
            << c.driver;
    }
    // A name is only known when this SDL has it.
    EXPECT_FALSE(renderPathWishOf("opengl", nullptr, {"software"}).driverSet);
    EXPECT_TRUE(renderPathWishOf("software", nullptr, {"software"}).softwareDriver);
    EXPECT_FALSE(renderPathWishOf("softwre", nullptr, sdl).softwareDriver);
}

TEST(RenderPath, TheLogNamesTheUnknownDriverShortAndPrintable) {
    const auto note = [](const std::string& name) {
        RenderPathWish wish;
        wish.unknownDriver = name;
        return describeUnknownDriver(wish);
    };
    const std::string taken = "\" names no renderer here: the default path is taken";
    // A wish without an unknown driver gives no log line at all.
    EXPECT_EQ(describeUnknownDriver(RenderPathWish{}), "");
    EXPECT_EQ(note("vulkan"), "SDL_RENDER_DRIVER \"vulkan" + taken);
    EXPECT_EQ(note("open\ngl\x7f\xc3\xa9"), "SDL_RENDER_DRIVER \"open?gl???" + taken);
    // Up to 40 characters the name is shown whole. A longer name is cut to its first 40
    // characters, followed by "..." and its full length, here 5000.
    EXPECT_EQ(note(std::string(40, 'a')), "SDL_RENDER_DRIVER \"" + std::string(40, 'a') + taken);
    EXPECT_EQ(note(std::string(5000, 'a')),
              "SDL_RENDER_DRIVER \"" + std::string(40, 'a') + "... (5000 characters)" + taken);
}

// hasGpuDeviceNode is given the path of a folder filled with the listed entries.
TEST(RenderPath, AGpuDeviceIsFoundByItsNodeAndNothingElse) {
    struct Case {
        std::vector<const char*> entries; // files in the folder; "dri/" a folder
        bool gpu;
    };
    // A dri folder counts only with a renderD or card node inside it. The vendor nodes listed
    // count at the top level. fb0, vga_arbiter and common non-GPU nodes do not count.
    const Case cases[] = {
        {{}, false},
        {{"null", "zero", "tty0", "shm/", "pts/", "input/"}, false},
        {{"null", "dri/"}, false}, // an empty dri/ drives nothing
        {{"dri/", "dri/renderD128"}, true},
        {{"dri/", "dri/card0"}, true},
        {{"null", "nvidiactl", "nvidia0"}, true},
        {{"dxg"}, true},
        {{"mali0"}, true},
        {{"kgsl-3d0"}, true},
        {{"galcore"}, true},
        {{"pvr_sync"}, true},
        {{"nvme0n1", "vga_arbiter", "fb0"}, false},
    };
    for (const Case& c : cases) {
        TempFolder dev;
        std::string listed;
        for (const char* entry : c.entries) {
            const std::string name = entry;
            // A trailing '/' marks an entry to be made as a folder; every other entry becomes an
            // empty file.
            if (name.back() == '/')
                dev.makeDirs(name);
            else
                dev.writeFile(name, "");
            listed += name + " ";
        }
        EXPECT_EQ(hasGpuDeviceNode(dev.native().c_str()), c.gpu) << "entries: " << listed;
    }
    // A folder that does not exist gives false.
    EXPECT_FALSE(hasGpuDeviceNode("/no/such/folder"));
}

// Accelerated is chosen only when the probe answered with a renderer other than "none" or
// "software" and a GL renderer that is not a CPU rasteriser. Any other status gives Software. A
// set driver gives PlayersDriver whatever the probe found. A set framebuffer hint changes none of
// this.
TEST(RenderPath, OnlyAProbeThatFoundAGpuGivesTheAcceleratedRenderer) {
    using Status = RenderProbeOutcome::Status;
    using Choice = RenderPathChoice;
    struct Case {
        RenderPathWish wish;
        Status status;
        const char* renderer;
        const char* gl;
        Choice choice;
    };
    const RenderPathWish none{};
    const RenderPathWish driver{true, false, false, ""};
    const RenderPathWish framebuffer{false, false, true, ""};
    const Case cases[] = {
        {none, Status::Answered, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
         Choice::Accelerated},
        {none, Status::Answered, "opengles2", "Mali-G52", Choice::Accelerated},
        {none, Status::Answered, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", Choice::Software},
        {none, Status::Answered, "opengles2", "softpipe", Choice::Software},
        {none, Status::Answered, "none", "", Choice::Software},
        {none, Status::Answered, "software", "", Choice::Software},
        {none, Status::NoGpuDevice, "", "", Choice::Software},
        {none, Status::NotRun, "", "", Choice::Software},
        {none, Status::Unended, "", "", Choice::Software},
        {framebuffer, Status::Unended, "", "", Choice::Software},
        {framebuffer, Status::Answered, "opengl", "llvmpipe", Choice::Software},
        {framebuffer, Status::Answered, "opengl", "AMD Radeon RX 6600", Choice::Accelerated},
        {driver, Status::NotRun, "", "", Choice::PlayersDriver},
        {driver, Status::Answered, "opengl", "llvmpipe", Choice::PlayersDriver},
    };
    for (const Case& c : cases) {
        RenderProbeOutcome probe;
        probe.status = c.status;
        // The answer holds the renderer, the GL renderer and a third field, which the log test
        // below fills with error text; here it stays empty.
        probe.answer = {c.renderer, c.gl, ""};
        EXPECT_EQ(chooseRenderPath(c.wish, probe), c.choice)
            << "status " << static_cast<int>(c.status) << " " << c.renderer << " " << c.gl
            << " driver set " << c.wish.driverSet;
    }
}

TEST(RenderPath, TheLogSaysWhyTheSoftwareRendererWasTaken) {
    using Status = RenderProbeOutcome::Status;
    struct Case {
        Status status;
        RenderProbeAnswer answer;
        const char* note;
    };
    // Each status gives its own reason. A renderer of "none" has its error text appended after a
    // colon when there is one. A rasteriser names the renderer it replaced, with the GL renderer
    // in brackets.
    const Case cases[] = {
        {Status::Answered,
         {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", ""},
         " in place of opengl (llvmpipe (LLVM 15.0.6, 256 bits))"},
        {Status::Answered, {"none", "", ""}, ", no accelerated renderer"},
        {Status::Answered,
         {"none", "", "X error BadValue on X_GLXCreateContext (150.3)"},
         ", no accelerated renderer: X error BadValue on X_GLXCreateContext (150.3)"},
        {Status::Answered,
         {"none", "", "Could not create GL context"},
         ", no accelerated renderer: Could not create GL context"},
        {Status::NoGpuDevice, {"", "", ""}, ", no GPU device"},
        {Status::NotRun, {"", "", ""}, ", no probe"},
        {Status::Unended, {"", "", ""}, ", the try of an earlier start did not end"},
    };
    for (const Case& c : cases) {
        RenderProbeOutcome probe;
        probe.status = c.status;
        probe.answer = c.answer;
        EXPECT_EQ(describeRenderProbe(probe), c.note);
    }
}

} // namespace
