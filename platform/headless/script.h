// The headless runner's input script: lines of "at FRAME: COMMAND".
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ScriptOp {
    Move,        // a = x, b = y
    Press,       // a = button
    Release,     // a = button
    Wheel,       // a = notches
    KeyDown,     // a = virtual-key code
    KeyUp,       // a = virtual-key code
    Repeat,      // a = virtual-key code
    Type,        // text
    Close,       //
    FocusLost,   //
    FocusGained, //
    Cost,        // a = milliseconds per frame
    Capture,     // name
    QuitAfter,   // a = frames, counting this command's frame as the first
};

struct ScriptCommand {
    int64_t frame = 0;
    ScriptOp op = ScriptOp::Close;
    int a = 0;
    int b = 0;
    Text text;
    std::string name;

    bool operator==(const ScriptCommand&) const = default;
};

// Parses one line and appends its commands to `out`: none for a blank line or
// a "#" comment, three for a click (move and press at its frame, release at
// the next). False, with `error` set, for a line that is not understood.
bool parseScriptLine(const std::string& line, std::vector<ScriptCommand>& out, std::string& error);
// Every command of a script, ordered by frame (in file order within a frame).
// `error` names the line that failed.
bool parseScript(const std::string& content, std::vector<ScriptCommand>& out, std::string& error);
bool loadScriptFile(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);
