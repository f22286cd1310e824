// The headless runner's own command-line options.
#pragma once

#include "platform/display.h"

#include <cstdint>
#include <string>
#include <vector>

enum class RenderMode { All, Captures, None };

// One 1024x768x32@60 mode.
std::vector<DisplayMode> defaultDisplayModes();

struct HeadlessOptions {
    // Working folder holding data/ and icon32.ico; "" means the build's game folder.
    std::string dataDir;
    // Where the logs and captures go (created when missing).
    std::string outDir;
    // The answer of the application-data query; unset means "<out>/appdata/",
    // an empty text means "not found".
    bool appDataGiven = false;
    std::string appData;
    // Folder of the single-instance lock; "" means the out folder.
    std::string lockDir;
    std::string scriptPath;
    // Watchdog: the run ends with exit code 3 after this many frames (0: never).
    int64_t maxFrames = 0;
    int64_t clockStart = 10000000;
    std::vector<DisplayMode> modes = defaultDisplayModes();
    RenderMode render = RenderMode::All;
    // With every capture NAME.png also write NAME.draws, the frame's drawing list.
    bool drawLog = false;
    // Every frame drawn whole (tile_redraw.h).
    bool wholeFrames = false;
    // Every presented frame's pixels (RGBA) appended to this file.
    std::string framesTo;
    // --help: show the option summary and end.
    bool help = false;
    // The game's own arguments (after "--").
    std::vector<std::string> gameArgs;
};

// Parses the arguments after the program name. Options take their value as
// the next argument or after "=". False, with `error` set, on a bad option.
bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error);
// "WxHxD@HZ" entries separated by commas; an empty list offers no mode.
bool parseModeList(const std::string& text, std::vector<DisplayMode>& modes);

extern const char* const kHeadlessUsage; // the option summary shown on a usage error
