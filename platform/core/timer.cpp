// Tick timers on the back end's clock.
#include "platform/timer.h"

#include "platform/core/backend.h"

#include <cstdint>

class TickTimerObj {
  public:
    int64_t created = 0;
    int64_t period = 1;
    // The tick count recorded by the last waitTimerTick.
    int64_t lastWaitCount = 0;

    int64_t ticksAt(int64_t now) const {
        int64_t elapsed = now - created;
        // Floor division, should the clock ever read before creation.
        int64_t q = elapsed / period;
        return (elapsed % period < 0) ? q - 1 : q;
    }
};

TickTimer createTickTimer(int hz) {
    auto t = std::make_shared<TickTimerObj>();
    t->created = gBackend->nowMs();
    // A rate of 0, a negative one or one above 1000 Hz would give a period
    // below one millisecond; such timers tick once a millisecond.
    t->period = hz > 0 && hz <= 1000 ? 1000 / hz : 1;
    return t;
}

int timerTickCount(const TickTimer& t) {
    if (!t) return 0;
    return static_cast<int>(t->ticksAt(gBackend->nowMs()));
}

void waitTimerTick(const TickTimer& t) {
    if (!t) return;
    int64_t count = t->ticksAt(gBackend->nowMs());
    while (count <= t->lastWaitCount) {
        gBackend->waitUntilMs(t->created + (t->lastWaitCount + 1) * t->period);
        count = t->ticksAt(gBackend->nowMs());
    }
    t->lastWaitCount = count;
}
