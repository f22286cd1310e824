#include "platform/sdl/render_path.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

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

bool isSoftwareRasterizer(const char* glRenderer) {
    if (glRenderer == nullptr) return false;
    const std::string name = lowerCase(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr "})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

const char* renderPathOf(const char* rendererName) {
    if (rendererName == nullptr || std::strcmp(rendererName, "software") != 0)
        return rendererName != nullptr ? rendererName : "none";
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const bool off = hint != nullptr && (std::strcmp(hint, "0") == 0 || lowerCase(hint) == "false");
    return off ? "surface" : "software";
}
