#include "platform/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>
#include <unistd.h>

namespace {

DisplayLostHandler gLost = nullptr;

// Xlib's I/O error handler: it may not return, or Xlib exits by itself.
int connectionLost(void*) {
    if (gLost != nullptr) gLost();
    _exit(1);
}

// Xlib's functions, from the libX11 that SDL has loaded already (never a
// second one): null where it has not.
template <typename Function> Function x11Function(const char* name) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return nullptr;
    auto function = reinterpret_cast<Function>(dlsym(x11, name));
    // SDL's own handle keeps the library loaded.
    dlclose(x11);
    return function;
}

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display*, Bool);
using GetErrorText = int (*)(Display*, int, char*, int);

// The traps alive (on a display, not finished yet), and what they have
// caught: one record for them all.
int gTrapDepth = 0;
bool gTrapped = false;
XErrorEvent gFirst{};
ErrorHandler gBefore = nullptr;

int keepError(Display*, XErrorEvent* error) {
    if (!gTrapped) gFirst = *error;
    gTrapped = true;
    return 0;
}

} // namespace

Display* x11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

bool onX11ConnectionLost(DisplayLostHandler lost) {
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    auto set = x11Function<SetIoErrorHandler>("XSetIOErrorHandler");
    if (set == nullptr) return false;
    gLost = lost;
    set(connectionLost);
    return true;
}

X11ErrorTrap::X11ErrorTrap(Display* display) {
    auto set = x11Function<SetErrorHandler>("XSetErrorHandler");
    auto sync = x11Function<Sync>("XSync");
    if (display == nullptr || set == nullptr || sync == nullptr) return;
    display_ = display;
    // Inside another trap, whose handler is in place already.
    if (gTrapDepth++ > 0) return;
    sync(display, False);
    gTrapped = false;
    gBefore = set(keepError);
}

X11ErrorTrap::~X11ErrorTrap() {
    finish();
}

bool X11ErrorTrap::caught() {
    if (display_ == nullptr) return false;
    // An error arrives when Xlib reads the server's answer to its request:
    // a round trip brings in every one still on its way.
    if (!finished_) x11Function<Sync>("XSync")(display_, False);
    return gTrapped;
}

namespace {

// The request's name as Xlib's error text database has it ("X_GetProperty",
// "X_GLXCreateContext"), else its numbers; an extension's request is named
// by the extension that has the major code.
std::string requestName(Display* display, const XErrorEvent& error) {
    const std::string numbers =
        std::to_string(error.request_code) + "." + std::to_string(error.minor_code);
    using DatabaseText = int (*)(Display*, const char*, const char*, const char*, char*, int);
    using ListExtensions = char** (*)(Display*, int*);
    using QueryExtension = Bool (*)(Display*, const char*, int*, int*, int*);
    using FreeExtensionList = int (*)(char**);
    auto databaseText = x11Function<DatabaseText>("XGetErrorDatabaseText");
    auto list = x11Function<ListExtensions>("XListExtensions");
    auto query = x11Function<QueryExtension>("XQueryExtension");
    auto freeList = x11Function<FreeExtensionList>("XFreeExtensionList");
    if (databaseText == nullptr || list == nullptr || query == nullptr || freeList == nullptr)
        return numbers;
    std::string key = std::to_string(error.request_code);
    if (error.request_code >= 128) {
        key.clear();
        int count = 0;
        char** names = list(display, &count);
        for (int i = 0; i < count && key.empty(); ++i) {
            int major = 0, firstEvent = 0, firstError = 0;
            if (query(display, names[i], &major, &firstEvent, &firstError) &&
                major == error.request_code)
                key = std::string(names[i]) + "." + std::to_string(error.minor_code);
        }
        if (names != nullptr) freeList(names);
    }
    char name[120] = "";
    if (!key.empty()) databaseText(display, "XRequest", key.c_str(), "", name, sizeof name);
    return name[0] != '\0' ? name + (" (" + numbers + ")") : numbers;
}

} // namespace

std::string X11ErrorTrap::finish() {
    if (display_ == nullptr || finished_) return first_;
    const bool any = caught();
    finished_ = true;
    if (--gTrapDepth == 0) x11Function<SetErrorHandler>("XSetErrorHandler")(gBefore);
    if (!any) return first_;
    char text[160] = "";
    if (auto getText = x11Function<GetErrorText>("XGetErrorText"))
        getText(display_, gFirst.error_code, text, sizeof text);
    first_ = "X error ";
    first_ += text[0] != '\0' ? text : std::to_string(gFirst.error_code);
    first_ += " on " + requestName(display_, gFirst);
    return first_;
}
