// The background writers behind saveBackBufferPngLater.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sched.h>

// The most memory the shots waiting to be written may hold before the next
// shot waits for the writers: 64 screens of 1024x768.
constexpr int64_t kMaxWaitingShotBytes = int64_t{64} * 1024 * 768 * 4;

// How many writers encode the shots at most: one per core this process may
// run on (its CPU mask). Below the frame's priority they take only what the
// frame leaves of its own core.
size_t shotWriterCount();
// The same for a process whose CPU mask is `mask`.
size_t shotWriterCount(const cpu_set_t& mask);
// Waits until every shot taken is written and stops the writers (the next
// shot starts them again). Called on the way out of the process.
void finishQueuedPngSaves();
// The shots taken and not yet being written are dropped; those being
// written go on (an end that cannot wait for them all).
void dropWaitingPngSaves();
// Waits until every shot taken is written and the memory the shots waited
// in is given back to the system; the writers stay for the next shots.
void waitForQueuedPngSaves();
// The most memory the shots waiting held at once since the last finish.
int64_t peakWaitingShotBytes();
// How many shots were taken since the process started (any thread may ask).
int64_t shotsTaken();
