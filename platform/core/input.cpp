// The input state both back ends feed from their event handling.
#include "platform/input.h"

#include <array>
#include <cstddef>

namespace {

constexpr int kKeyCount = 256;
constexpr int kButtonCount = 8;
constexpr std::size_t kQueueCapacity = 256;

// A fixed-size FIFO that drops new entries when full.
class IdQueue {
  public:
    bool push(int id) {
        if (count_ == kQueueCapacity) return false;
        // The slot wraps past the array's end: with first_ = 250 and count_ = 10 the new id lands
        // in (250 + 10) % 256 = slot 4.
        items_[(first_ + count_) % kQueueCapacity] = id;
        ++count_;
        return true;
    }
    int front() const { return count_ == 0 ? 0 : items_[first_]; }
    int pop() {
        if (count_ == 0) return 0;
        int id = items_[first_];
        first_ = (first_ + 1) % kQueueCapacity;
        --count_;
        return id;
    }
    bool empty() const { return count_ == 0; }
    void clear() { first_ = count_ = 0; }

  private:
    std::array<int, kQueueCapacity> items_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

// A key or button pressed and released between two frames still reads as
// held for one frame: the release waits for the next frame's events.
template <std::size_t N> struct Latches {
    std::array<bool, N> pressedThisFrame{};
    std::array<bool, N> releaseWaiting{};

    // Applies a press or release to `down`; a release of a press made in this
    // frame's events is held back.
    void change(std::array<bool, N>& down, int i, bool press) {
        const auto at = static_cast<std::size_t>(i);
        if (press) {
            pressedThisFrame[at] = true;
            releaseWaiting[at] = false;
            down[at] = true;
        } else if (pressedThisFrame[at] && down[at]) {
            releaseWaiting[at] = true;
        } else {
            down[at] = false;
        }
    }
    // Applies the releases held back in the last frame's events, then forgets which presses were
    // this frame's, so a release in the next events takes effect at once.
    void newFrame(std::array<bool, N>& down) {
        for (std::size_t i = 0; i < N; ++i)
            if (releaseWaiting[i]) down[i] = false;
        pressedThisFrame.fill(false);
        releaseWaiting.fill(false);
    }
    void clear() { *this = Latches{}; }
};

struct InputState {
    int mouseX = 0;
    int mouseY = 0;
    std::array<bool, kButtonCount> buttonDown{};
    std::array<int, kButtonCount> buttonHits{};
    Latches<kButtonCount> buttonLatches;
    int wheel = 0;
    std::array<bool, kKeyCount> keyDown{};
    std::array<int, kKeyCount> keyHits{};
    Latches<kKeyCount> keyLatches;
    IdQueue typed;
    bool closeAsked = false;
    IdQueue appEvents;
    int currentAppEvent = 0;
};

// The one state both back ends feed through input_feed and every reader below queries.
InputState gInput;

bool validButton(int b) {
    return b >= 0 && b < kButtonCount;
}
bool validKey(int vk) {
    return vk >= 0 && vk < kKeyCount;
}

// Hit counters and flags are read-and-clear: two presses before a read give 2, and the next read
// gives 0.
template <typename T> T takeAndReset(T& v) {
    T old = v;
    v = T{};
    return old;
}

} // namespace

int mousePosX() {
    return gInput.mouseX;
}
int mousePosY() {
    return gInput.mouseY;
}
int mouseHitCount(int button) {
    return validButton(button) ? takeAndReset(gInput.buttonHits[button]) : 0;
}
bool isMouseDown(int button) {
    return validButton(button) && gInput.buttonDown[button];
}
int mouseWheelDelta() {
    return takeAndReset(gInput.wheel);
}
bool isKeyDown(int vk) {
    return validKey(vk) && gInput.keyDown[vk];
}
int keyHitCount(int vk) {
    return validKey(vk) ? takeAndReset(gInput.keyHits[vk]) : 0;
}
int nextTypedChar() {
    return gInput.typed.pop();
}

// Clears only keys and typed text; mouse state, close request and app events stay.
void resetKeyboardState() {
    gInput.keyDown.fill(false);
    gInput.keyHits.fill(0);
    gInput.keyLatches.clear();
    gInput.typed.clear();
}

bool windowCloseAsked() {
    return takeAndReset(gInput.closeAsked);
}

int peekAppEvent() {
    return gInput.appEvents.front();
}
// On an empty queue this returns 0 and leaves currentAppEventId as it was.
int takeAppEvent() {
    if (gInput.appEvents.empty()) return 0;
    gInput.currentAppEvent = gInput.appEvents.pop();
    return gInput.currentAppEvent;
}
int currentAppEventId() {
    return gInput.currentAppEvent;
}

namespace input_feed {

void mouseMoved(int x, int y) {
    gInput.mouseX = x;
    gInput.mouseY = y;
}

void mouseButton(int button, bool down) {
    if (!validButton(button)) return;
    if (down) ++gInput.buttonHits[button];
    gInput.buttonLatches.change(gInput.buttonDown, button, down);
}

void wheel(int notches) {
    gInput.wheel += notches;
}

void key(int vk, bool down, bool repeat) {
    if (!validKey(vk)) return;
    // Auto-repeats are not counted as hits, and they set down directly without the latch, so they
    // never mark a press as this frame's.
    if (down && !repeat) ++gInput.keyHits[vk];
    if (down && repeat)
        gInput.keyDown[vk] = true;
    else
        gInput.keyLatches.change(gInput.keyDown, vk, down);
}

void typed(int code) {
    // Printable characters, Backspace and Enter; other control codes are not
    // typed text.
    if (code >= 32 || code == 8 || code == 13) gInput.typed.push(code);
}

void closeRequested() {
    gInput.closeAsked = true;
}
void appEvent(int id) {
    gInput.appEvents.push(id);
}
// Called between frames: a release held back by the latches takes effect here.
void newFrame() {
    gInput.buttonLatches.newFrame(gInput.buttonDown);
    gInput.keyLatches.newFrame(gInput.keyDown);
}

void resetAll() {
    gInput = InputState{};
}

} // namespace input_feed
