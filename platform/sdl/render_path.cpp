/*
 * Turns the player's SDL variables and the probe's findings into a render path, and names that
 * path for the debug log. renderPathWishFromEnvironment gathers the wish; chooseRenderPath weighs
 * it against a RenderProbeOutcome, with the player's known driver first. hasGpuDeviceNode,
 * isSoftwareRasterizer and glRendererOf tell whether OpenGL here runs on a GPU. Every function
 * works only from its arguments, the environment or SDL.
 */
#include "platform/sdl/render_path.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace {

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Goes through unsigned char because std::tolower is undefined for negative char values; text must
// not be null.
std::string lowerCase(const char* text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// Matches whatever the case. With drivers {"opengl", "software"}, "OpenGL" sets driverSet,
// "Software" also sets softwareDriver, and "vulkan" sets only unknownDriver. framebufferSet is
// read even when no driver is set.
RenderPathWish renderPathWishOf(const char* driver, const char* framebuffer,
                                const std::vector<std::string>& sdlDrivers) {
    RenderPathWish wish;
    wish.framebufferSet = isSet(framebuffer);
    if (!isSet(driver)) return wish;
    const std::string asked = lowerCase(driver);
    for (const std::string& known : sdlDrivers)
        if (lowerCase(known.c_str()) == asked) wish.driverSet = true;
    if (!wish.driverSet) {
        wish.unknownDriver = driver;
        return wish;
    }
    wish.softwareDriver = asked == "software";
    return wish;
}

// Renderers whose info SDL cannot give, or that have no name, are left out, so a driver naming
// them counts as unknown.
RenderPathWish renderPathWishFromEnvironment() {
    std::vector<std::string> drivers;
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr)
            drivers.emplace_back(info.name);
    }
    return renderPathWishOf(std::getenv("SDL_RENDER_DRIVER"),
                            std::getenv("SDL_FRAMEBUFFER_ACCELERATION"), drivers);
}

// Bytes outside printable ASCII show as '?'. Longer names are cut: a 50-character name shows its
// first 40, then "... (50 characters)".
std::string describeUnknownDriver(const RenderPathWish& wish) {
    if (wish.unknownDriver.empty()) return {};
    constexpr std::size_t kShown = 40;
    const std::string& name = wish.unknownDriver;
    std::string shown;
    for (std::size_t i = 0; i < name.size() && i < kShown; ++i)
        shown += name[i] >= ' ' && name[i] <= '~' ? name[i] : '?';
    if (name.size() > kShown) shown += "... (" + std::to_string(name.size()) + " characters)";
    return "SDL_RENDER_DRIVER \"" + shown + "\" names no renderer here: the default path is taken";
}

// Any entry in dri not starting with a dot (which skips . and ..) is enough. An empty or missing
// dri falls back to the vendor names in the folder itself; a folder that cannot be opened counts
// as no GPU.
bool hasGpuDeviceNode(const char* deviceFolder) {
    const std::string folder = deviceFolder;
    if (DIR* dri = opendir((folder + "/dri").c_str())) {
        bool any = false;
        while (const dirent* entry = readdir(dri))
            if (entry->d_name[0] != '.') any = true;
        closedir(dri);
        if (any) return true;
    }
    DIR* devices = opendir(folder.c_str());
    if (devices == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(devices)) {
        const std::string name = entry->d_name;
        for (const char* prefix : {"nvidia", "mali", "kgsl", "pvr"})
            if (name.rfind(prefix, 0) == 0) found = true;
        if (name == "dxg" || name == "galcore") found = true;
    }
    closedir(devices);
    return found;
}

bool isSoftwareRasterizer(const char* glRenderer) {
    if (glRenderer == nullptr) return false;
    const std::string name = lowerCase(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr "})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

// Only renderers whose name begins with "opengl" are asked. glGetString is looked up through SDL
// at run time, giving null when it is not found.
const char* glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

// A null name gives "none", and any name but "software" is returned as it is. For "software", a
// hint of "0" or "false" in any case gives "surface"; anything else, unset included, gives
// "software".
const char* renderPathOf(const char* rendererName) {
    if (rendererName == nullptr || std::strcmp(rendererName, "software") != 0)
        return rendererName != nullptr ? rendererName : "none";
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const bool off = hint != nullptr && (std::strcmp(hint, "0") == 0 || lowerCase(hint) == "false");
    return off ? "surface" : "software";
}

// The player's known driver wins before the probe is looked at. A probe that did not answer gives
// the software renderer, as does an answer of "none", "software" or an OpenGL on a CPU rasteriser.
RenderPathChoice chooseRenderPath(const RenderPathWish& wish, const RenderProbeOutcome& probe) {
    if (wish.driverSet) return RenderPathChoice::PlayersDriver;
    if (probe.status != RenderProbeOutcome::Status::Answered) return RenderPathChoice::Software;
    const RenderProbeAnswer& found = probe.answer;
    if (found.renderer == "none" || found.renderer == "software") return RenderPathChoice::Software;
    return isSoftwareRasterizer(found.glRenderer.c_str()) ? RenderPathChoice::Software
                                                          : RenderPathChoice::Accelerated;
}

// NotRun breaks out to the last return. An answer of "none" with no failure text has no colon
// part.
std::string describeRenderProbe(const RenderProbeOutcome& probe) {
    using Status = RenderProbeOutcome::Status;
    switch (probe.status) {
    case Status::Answered:
        if (probe.answer.renderer == "none")
            return probe.answer.failure.empty()
                       ? ", no accelerated renderer"
                       : ", no accelerated renderer: " + probe.answer.failure;
        if (probe.answer.glRenderer.empty()) return " in place of " + probe.answer.renderer;
        return " in place of " + probe.answer.renderer + " (" + probe.answer.glRenderer + ")";
    case Status::NoGpuDevice:
        return ", no GPU device";
    case Status::Unended:
        return ", the try of an earlier start did not end";
    case Status::NotRun:
        break;
    }
    return ", no probe";
}
