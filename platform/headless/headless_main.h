// The body of a headless program: parses the runner's options, makes the
// back end, enters the data folder and runs the game to its end.
#pragma once

#include <functional>

class HeadlessBackend;

// `setUp`, when given, sees the back end before the game starts. Never
// returns: the process ends with the game's exit code.
[[noreturn]] int runHeadless(int argc, char** argv,
                             const std::function<void(HeadlessBackend&)>& setUp);
