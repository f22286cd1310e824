// The presented frames, for measuring the real game from outside: with
// FRIMBEL_FRAME_LOG=FILE in the environment every present appends a line
//   COUNT<TAB>CLOCK_MS<TAB>REALTIME_US<TAB>PROCESS_CPU_US<TAB>SHOTS
// to FILE: how many frames were presented so far, the game's millisecond
// clock (the one screenshots are named by), the wall clock (microseconds
// since 1970), the CPU time of the whole process and how many screenshots
// were taken so far. Without it nothing is written.
#pragma once

#include <cstdint>

// Called once a frame has been presented.
void noteFramePresented(int64_t clockMs);
