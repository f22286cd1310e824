/*
 * Numbers each traced message with a running global count before logging it.
 */
#include "app/trace.h"

#include "platform/runtime.h"

int gTraceCount = 0;

int trace(const Text& text) {
    ++gTraceCount;
    debugLogLine(intToText(gTraceCount) + u": " + text);
    return 0;
}

int trace_nothing() { return 0; }
