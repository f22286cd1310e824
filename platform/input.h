// InputState and AppEventQueue: keyboard and mouse state, updated from the
// window's events only inside presentFrame and waitTimerTick. Key codes are
// Windows virtual-key codes; mouse buttons 1 left, 2 right.
#pragma once

constexpr int kAppEventSuspended = 257;
constexpr int kAppEventResumed = 258;

int mousePosX();
int mousePosY();
// Presses since the last call for that button (reset on read).
int mouseHitCount(int button);
bool isMouseDown(int button);
// Notches since the last call; positive = away from the user.
int mouseWheelDelta();
bool isKeyDown(int vk);
// Presses since the last call for that key, auto-repeat not counted.
int keyHitCount(int vk);
// The next typed character (printable, 8 Backspace, 13 Enter), or 0.
int nextTypedChar();
// Clears held keys, key-hit counters and typed characters; not the mouse.
void resetKeyboardState();
// A close was requested since the last call.
bool windowCloseAsked();

// Application events (257 suspended, 258 resumed), at most 256 waiting.
int peekAppEvent();
int takeAppEvent();
int currentAppEventId();

// Feeding the state; called by the back ends' event handling.
namespace input_feed {
void mouseMoved(int x, int y);
void mouseButton(int button, bool down);
void wheel(int notches);
// repeat: an auto-repeat key-down (sets held, counts no hit).
void key(int vk, bool down, bool repeat);
void typed(int code);
void closeRequested();
void appEvent(int id);
// The events from here on belong to the next frame: a key or button pressed
// and released within the last frame's events, held for that frame, is
// released now. presentFrame calls it at the end of every frame.
void newFrame();
void resetAll();
} // namespace input_feed
