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

constexpr size_t kRendererNameMax = 32;

bool isRendererNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isPrintable(char c) {
    return c >= 0x20 && c <= 0x7e;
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

std::string renderProbeAnswerLine(const char* renderer, const char* glRenderer) {
    std::string name = renderer != nullptr ? lowerCase(renderer) : "none";
    if (name.empty() || name.size() > kRendererNameMax) name = "none";
    for (char c : name)
        if (!isRendererNameChar(c)) name = "none";
    std::string gl;
    // Room for the name, the tab and the line feed; what does not fit or
    // cannot be shown is left out, so the answer always parses.
    for (const char* p = glRenderer; p != nullptr && *p != '\0'; ++p)
        if (isPrintable(*p) && gl.size() + name.size() + 2 < kRenderProbeAnswerMax) gl += *p;
    return name + '\t' + gl + '\n';
}

bool parseRenderProbeAnswer(const char* bytes, size_t size, RenderProbeAnswer& answer) {
    const void* end = std::memchr(bytes, '\n', size);
    if (end == nullptr) return false;
    const size_t length = static_cast<size_t>(static_cast<const char*>(end) - bytes);
    if (length + 1 > kRenderProbeAnswerMax) return false;
    const void* tab = std::memchr(bytes, '\t', length);
    if (tab == nullptr) return false;
    const size_t nameLength = static_cast<size_t>(static_cast<const char*>(tab) - bytes);
    if (nameLength == 0 || nameLength > kRendererNameMax) return false;
    for (size_t i = 0; i < nameLength; ++i)
        if (!isRendererNameChar(bytes[i])) return false;
    for (size_t i = nameLength + 1; i < length; ++i)
        if (!isPrintable(bytes[i])) return false;
    answer.renderer.assign(bytes, nameLength);
    answer.glRenderer.assign(bytes + nameLength + 1, length - nameLength - 1);
    return true;
}

RenderPathChoice chooseRenderPath(const RenderPathWish& wish, const RenderProbeOutcome& probe) {
    if (wish.driverSet) return RenderPathChoice::PlayersDriver;
    if (probe.status != RenderProbeOutcome::Status::Answered) return RenderPathChoice::Software;
    const RenderProbeAnswer& found = probe.answer;
    if (found.renderer == "none" || found.renderer == "software") return RenderPathChoice::Software;
    return isSoftwareRasterizer(found.glRenderer.c_str()) ? RenderPathChoice::Software
                                                          : RenderPathChoice::Accelerated;
}

std::string describeRenderProbe(const RenderProbeOutcome& probe, int deadlineMs) {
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
    case Status::NoAnswer:
        return ", the probe ended without an answer";
    case Status::TimedOut:
        return ", no answer from the probe within " + std::to_string(deadlineMs) + " ms";
    case Status::Invalid:
        return ", the probe wrote no answer of its form";
    }
    return ", no probe";
}
