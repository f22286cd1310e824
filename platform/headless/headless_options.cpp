/*
 * Turns the runner's arguments into HeadlessOptions. Options take a value either as the next
 * argument or after "="; --help, --drawlog and --whole-frames take none, and "--" hands every
 * later argument to the game. Numbers must be whole decimal integers within range, and display
 * modes are read by parseModeList. parseHeadlessOptions stops at the first error, setting the
 * message that failStart prints.
 */
#include "platform/headless/headless_options.h"

#include <charconv>
#include <cstdio>
#include <sstream>

const char* const kHeadlessUsage =
    "usage: frimbel-headless [options] [-- game arguments]\n"
    "  --help              this summary\n"
    "  --data DIR          working folder with data/ and icon32.ico\n"
    "  --out DIR           where logs and captures are written (required)\n"
    "  --appdata DIR       answer of the application-data query (--appdata= : not found)\n"
    "  --lockdir DIR       folder of the single-instance lock\n"
    "  --script FILE       input script\n"
    "  --max-frames N      end with exit code 3 after N frames\n"
    "  --clock-start MS    start of the virtual clock (default 10000000)\n"
    "  --modes LIST        display modes, e.g. 1024x768x32@60,800x600x32@60\n"
    "  --render MODE       all, captures or none\n"
    "  --whole-frames      draw every frame whole (no redraw of only what changed)\n"
    "  --frames-to FILE    write every frame presented to FILE (a pipe, say) as\n"
    "                      1024x768 RGBA bytes, one frame after the other; with\n"
    "                      tiles.log (FRAME TILES) and changed.log (FRAME, then\n"
    "                      the rectangles drawn again, X Y W H each, or whole)\n"
    "  --drawlog           with every capture NAME.png also write NAME.draws: that\n"
    "                      frame's drawing calls in order, one a line,\n"
    "                      KIND SOURCE X0 Y0 X1 Y1 BLEND ALPHA (tab-separated);\n"
    "                      KIND picture (SOURCE its file path, or buffer) or text\n"
    "                      (SOURCE font path:text); the screen area it covers\n"
    "                      after anchor, scale and rotation, cut to the clip;\n"
    "                      BLEND mask, solid, alpha, light or shade\n";

namespace {

// The whole string must be digits with an optional minus: "", "+5", "5x" and out-of-range values
// all fail.
bool toInt64(const std::string& s, int64_t& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// A fifth field matches only when something follows the rate, so "1024x768x32@60" returns 4 while
// "1024x768x32@60x" returns 5 and is rejected; depth and rate may be 0.
bool parseMode(const std::string& s, DisplayMode& m) {
    char tail = 0;
    return std::sscanf(s.c_str(), "%dx%dx%d@%d%c", &m.width, &m.height, &m.depth, &m.hertz,
                       &tail) == 4 &&
           m.width > 0 && m.height > 0 && m.depth >= 0 && m.hertz >= 0;
}

} // namespace

std::vector<DisplayMode> defaultDisplayModes() {
    DisplayMode m;
    m.width = 1024;
    m.height = 768;
    m.depth = 32;
    m.hertz = 60;
    return {m};
}

// The output is replaced only on success, so a bad list leaves the earlier modes as they were.
bool parseModeList(const std::string& text, std::vector<DisplayMode>& modes) {
    std::vector<DisplayMode> parsed;
    if (!text.empty()) {
        std::istringstream in(text);
        std::string item;
        // An empty item in the middle, as in "a,,b", reaches parseMode and fails there.
        while (std::getline(in, item, ',')) {
            DisplayMode m;
            if (!parseMode(item, m)) return false;
            parsed.push_back(m);
        }
        // getline yields no empty last item, so a trailing comma is caught here.
        if (text.back() == ',') return false;
    }
    modes = std::move(parsed);
    return true;
}

bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& o,
                          std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            o.gameArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // A prefix test: anything not starting with "--" is rejected, game arguments included
        // unless they follow "--".
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + arg + "\"";
            return false;
        }
        // Matched only without "="; "--help=1" goes on to the value options and is reported as
        // unknown.
        if (arg == "--drawlog" || arg == "--help" || arg == "--whole-frames") {
            (arg == "--help" ? o.help : arg == "--drawlog" ? o.drawLog : o.wholeFrames) = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        // The "=" form allows an empty value, which is how --appdata= asks for "not found".
        if (std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even if it begins with "--".
            value = args[++i];
        } else {
            error = name + " needs a value";
            return false;
        }
        bool ok = true;
        if (name == "--data") {
            o.dataDir = value;
        } else if (name == "--out") {
            o.outDir = value;
        } else if (name == "--appdata") {
            o.appDataGiven = true;
            o.appData = value;
        } else if (name == "--lockdir") {
            o.lockDir = value;
        } else if (name == "--frames-to") {
            o.framesTo = value;
        } else if (name == "--script") {
            o.scriptPath = value;
        } else if (name == "--max-frames") {
            // The watchdog must allow at least one frame, and the clock cannot start below 0.
            ok = toInt64(value, o.maxFrames) && o.maxFrames >= 1;
        } else if (name == "--clock-start") {
            ok = toInt64(value, o.clockStart) && o.clockStart >= 0;
        } else if (name == "--modes") {
            ok = parseModeList(value, o.modes);
        } else if (name == "--render") {
            if (value == "all")
                o.render = RenderMode::All;
            else if (value == "captures")
                o.render = RenderMode::Captures;
            else if (value == "none")
                o.render = RenderMode::None;
            else
                ok = false;
        } else {
            error = "unknown option " + name;
            return false;
        }
        if (!ok) {
            error = "bad value \"" + value + "\" for " + name;
            return false;
        }
    }
    // Checked after the loop, so --out may appear anywhere before "--"; with --help no out folder
    // is needed.
    if (o.outDir.empty() && !o.help) {
        error = "--out DIR is required";
        return false;
    }
    return true;
}
