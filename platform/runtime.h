// AppRuntime: the process, its arguments, its clock and its logs.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <vector>

void setApplicationTitle(const Text& title);
Text applicationTitle();
// Every argument, the program's own path first.
std::vector<Text> commandLineArgs();
// A monotonic millisecond clock (differs from run to run).
int32_t millisecondsNow();
// Ends the process normally.
[[noreturn]] void endProgram();
// The debug-log sink; cheap, never fails.
void debugLogLine(const Text& text);
int64_t allocatedMemoryBytes();
void reclaimReleasedObjects();
Text typeNameOf(const void* obj);
void printStdoutLine(const Text& text);

// The game's entry, defined by the game; the platform's main calls it.
void gameMain();
