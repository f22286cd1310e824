// The end of the connection to the X server. Xlib's own answer to a lost
// connection is exit() from inside whichever call noticed it, with the
// audio thread still mixing while the static destructors free what it
// reads; the game ends in order instead.
#pragma once

// Called once the connection is gone; it ends the process and never returns.
using DisplayLostHandler = void (*)();

// Makes `lost` Xlib's I/O error handler, when the video system runs on X11
// (libX11 is loaded); true when it was installed. Safe to call again.
bool onX11ConnectionLost(DisplayLostHandler lost);
