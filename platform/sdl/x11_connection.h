// The game's side of Xlib's error handling. Xlib's own answers are exit():
// to a lost connection from inside whichever call noticed it, with the
// audio thread still mixing while the static destructors free what it
// reads, and to a protocol error (a request the server refused) at
// whichever later call reads the error in. The game ends in order on the
// first, and catches the second around a try that may meet one.
#pragma once

#include <string>

struct SDL_Window;
struct _XDisplay; // Xlib's Display

// Called once the connection is gone; it ends the process and never returns.
using DisplayLostHandler = void (*)();

// Makes `lost` Xlib's I/O error handler, when the video system runs on X11
// (libX11 is loaded); true when it was installed. Safe to call again.
bool onX11ConnectionLost(DisplayLostHandler lost);

// SDL's connection to the X server `window` is on, or null when the window
// is not on X11 (or there is none). The video system has one connection,
// the same for every window it makes while it is up.
_XDisplay* x11DisplayOf(SDL_Window* window);

// While it lives, the X protocol errors on `display` are caught and kept
// instead of ending the process. Requests sent before it are answered
// first, so their errors still go to the handler before it; finish() waits
// for the server to answer everything sent since and puts that handler
// back. Nothing is caught when `display` is null. Traps nest: one made while
// another lives is part of it, sharing its record (what the outer one has
// caught so far, and whatever comes in while either lives), and the handler
// before comes back when the last of them finishes.
class X11ErrorTrap {
  public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether an error has come in yet: the server has answered everything
    // sent so far. The trap stays.
    bool caught();
    // The first error caught, as "X error BadValue (...) on
    // X_GLXCreateContext (150.3)", or empty when there was none; the
    // handler before is back unless an outer trap still lives. Called
    // again, it gives the same.
    std::string finish();

  private:
    _XDisplay* display_ = nullptr;
    bool finished_ = false;
    std::string first_;
};
