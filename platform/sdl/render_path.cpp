#include "platform/sdl/render_path.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::string lowerCase(const char* text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

RenderPathWish renderPathWishFromEnvironment() {
    RenderPathWish wish;
    wish.driverSet = isSet("SDL_RENDER_DRIVER");
    wish.softwareDriver =
        wish.driverSet && lowerCase(std::getenv("SDL_RENDER_DRIVER")) == "software";
    wish.framebufferSet = isSet("SDL_FRAMEBUFFER_ACCELERATION");
    return wish;
}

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

const char* glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

const char* renderPathOf(const char* rendererName) {
    if (rendererName == nullptr || std::strcmp(rendererName, "software") != 0)
        return rendererName != nullptr ? rendererName : "none";
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const bool off = hint != nullptr && (std::strcmp(hint, "0") == 0 || lowerCase(hint) == "false");
    return off ? "surface" : "software";
}

RenderPathChoice chooseRenderPath(const RenderPathWish& wish, const RenderProbeOutcome& probe) {
    if (wish.driverSet) return RenderPathChoice::PlayersDriver;
    if (probe.status != RenderProbeOutcome::Status::Answered) return RenderPathChoice::Software;
    const RenderProbeAnswer& found = probe.answer;
    if (found.renderer == "none" || found.renderer == "software") return RenderPathChoice::Software;
    return isSoftwareRasterizer(found.glRenderer.c_str()) ? RenderPathChoice::Software
                                                          : RenderPathChoice::Accelerated;
}

std::string describeRenderProbe(const RenderProbeOutcome& probe) {
    using Status = RenderProbeOutcome::Status;
    switch (probe.status) {
    case Status::Answered:
        if (probe.answer.renderer == "none") return ", no accelerated renderer";
        if (probe.answer.glRenderer.empty()) return " in place of " + probe.answer.renderer;
        return " in place of " + probe.answer.renderer + " (" + probe.answer.glRenderer + ")";
    case Status::NoGpuDevice:
        return ", no GPU device";
    case Status::NotRun:
        break;
    }
    return ", no probe";
}
