// The window's events, fed into the input state.
#include "platform/sdl/sdl_backend.h"

#include "platform/core/gfx/render_core.h"
#include "platform/input.h"
#include "platform/sdl/sdl_input_map.h"

// Does nothing until the video system is up. Each call drains the whole SDL queue, then checks
// whether a held focus loss is now due, so a held loss is looked at again on every pump.
void SdlBackend::pumpEvents() {
    if (!videoReady_) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        handleEvent(ev);
    flushHeldFocusLoss();
}

void SdlBackend::handleEvent(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT:
        input_feed::closeRequested();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(ev.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(ev.key);
        break;
    case SDL_TEXTINPUT:
        handleTextInput(ev.text.text);
        break;
    case SDL_MOUSEMOTION:
        // Pointer positions arrive in window units and are turned into picture pixels, clamped to
        // the picture, before they reach the input state.
        input_feed::mouseMoved(pointerX(ev.motion.x), pointerY(ev.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A button event moves the pointer first, so the button is seen at the place it was
        // pressed. Buttons other than left, right and middle map to 0 and are dropped after that
        // move.
        input_feed::mouseMoved(pointerX(ev.button.x), pointerY(ev.button.y));
        const int button = gameMouseButton(ev.button.button);
        if (button != 0) input_feed::mouseButton(button, ev.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (const int notches = wheelNotches(ev.wheel); notches != 0) input_feed::wheel(notches);
        break;
    // When the renderer's textures or device are reset, the render core is told that its textures
    // are gone.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        render_core_textures_lost();
        break;
    default:
        break;
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& ev) {
    switch (ev.event) {
    case SDL_WINDOWEVENT_CLOSE:
        input_feed::closeRequested();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Inside the quiet time a loss is only marked. A FOCUS_GAINED clears that mark, so a
        // lost-and-gained pair from the window manager reaches the game only as a resume, with no
        // suspend.
        if (nowMs() < focusQuietUntilMs_)
            focusLossHeld_ = true;
        else
            input_feed::appEvent(kAppEventSuspended);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusLossHeld_ = false;
        input_feed::appEvent(kAppEventResumed);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        // What the window showed is gone or out of place: all of it again.
        render_core_redraw_whole();
        break;
    default:
        break;
    }
}

void SdlBackend::flushHeldFocusLoss() {
    // While the quiet time lasts nothing happens. After it, the mark is cleared either way, and
    // the suspend is posted only if the window's own flags still show no input focus.
    if (!focusLossHeld_ || nowMs() < focusQuietUntilMs_) return;
    focusLossHeld_ = false;
    if (window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0)
        input_feed::appEvent(kAppEventSuspended);
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& ev) {
    // Scancodes with no table entry give 0 and are ignored, for key-up as well as key-down.
    const int vk = virtualKeyFromScancode(ev.keysym.scancode);
    if (vk == 0) return;
    const bool down = ev.type == SDL_KEYDOWN;
    // The repeat flag can only be set on key-down; a key-up never counts as a repeat.
    input_feed::key(vk, down, down && ev.repeat != 0);
    // Backspace and Enter arrive as typed characters too, repeats included;
    // text input carries the printable ones.
    if (down && (vk == 8 || vk == 13)) input_feed::typed(vk);
}

void SdlBackend::handleTextInput(const char* utf8) {
    // Units below 32 are control characters and are dropped here; Backspace and Enter come through
    // handleKey instead. Each UTF-16 unit from the conversion is typed on its own.
    for (char16_t unit : fromUtf8(utf8))
        if (unit >= 32) input_feed::typed(unit);
}
