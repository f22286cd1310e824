#include "platform/sdl/x11_connection.h"

#include <dlfcn.h>
#include <unistd.h>

namespace {

DisplayLostHandler gLost = nullptr;

// Xlib's I/O error handler: it may not return, or Xlib exits by itself.
int connectionLost(void*) {
    if (gLost != nullptr) gLost();
    _exit(1);
}

} // namespace

bool onX11ConnectionLost(DisplayLostHandler lost) {
    // Only the libX11 that SDL has loaded already; never a second one.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return false;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (set != nullptr) {
        gLost = lost;
        set(connectionLost);
    }
    dlclose(x11);
    return set != nullptr;
}
