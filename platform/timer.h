// TickTimer: ticks of a whole-millisecond period (1000 div hz), counted from
// creation on the platform's clock.
#pragma once

#include <memory>

class TickTimerObj;
using TickTimer = std::shared_ptr<TickTimerObj>;

TickTimer createTickTimer(int hz);
int timerTickCount(const TickTimer& t);
// Handles window events until the tick count exceeds its value at the
// previous wait; returns at once if a tick has passed already (no catch-up).
void waitTimerTick(const TickTimer& t);
