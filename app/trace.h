// The game's numbered diagnostic channel.
#pragma once

#include "platform/text.h"

// Number of the last traced line.
extern int gTraceCount;

// Sends "<n>: <text>" to the debug log, n counting from 1.
int trace(const Text& text);
// Kept for completeness; does nothing.
int trace_nothing();
