/*
 * Turns script text into frame-ordered ScriptCommand lists. loadScriptFile reads a file whole, and
 * parseScript passes it line by line to parseScriptLine, which reads each line with a LineReader.
 * Every line needs "at FRAME:" followed by a verb. The verbs type, capture and click are handled
 * on their own paths; any other verb is looked up in opTable, whose entry says how many integers
 * follow, and checkRange bounds the first of them. Commands gather in a local vector, so `out`
 * changes only when every line has parsed.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Reads the words, numbers and one quoted text of a script line.
class LineReader {
  public:
    // Keeps only a reference to the line, so the line must outlive the reader; pos_ only moves
    // forward, and every reader call first skips spaces, tabs and '\r'.
    explicit LineReader(const std::string& s) : s_(s) {}

    void skipBlanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= s_.size();
    }
    bool peekChar(char c) {
        skipBlanks();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    bool take(char c) {
        if (!peekChar(c)) return false;
        ++pos_;
        return true;
    }
    // Stops at blanks and at ':', so "at 12:" gives "at", then "12", and leaves the colon for
    // take(':'); at the line's end or just before a colon it gives an empty word.
    std::string word() {
        skipBlanks();
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t' && s_[pos_] != '\r' &&
               s_[pos_] != ':')
            ++pos_;
        return s_.substr(start, pos_ - start);
    }
    // The word is consumed even when this fails; for "12x" from_chars stops after "12", so end
    // falls short and the number is refused.
    template <typename T> bool number(T& v) {
        std::string w = word();
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        return !w.empty() && ec == std::errc() && end == w.data() + w.size();
    }
    // A text in double quotes; \" and \\ stand for a quote and a backslash.
    bool quoted(std::string& out) {
        if (!take('"')) return false;
        // Any other backslash stays as written, and `out` is appended to rather than cleared;
        // false when the line ends before the closing quote.
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return true;
            if (c == '\\' && pos_ < s_.size() && (s_[pos_] == '"' || s_[pos_] == '\\'))
                c = s_[pos_++];
            out += c;
        }
        return false;
    }

  private:
    const std::string& s_;
    std::size_t pos_ = 0;
};

struct OpInfo {
    ScriptOp op;
    int numbers; // how many integer arguments follow
};

const std::map<std::string, OpInfo>& opTable() {
    static const std::map<std::string, OpInfo> table = {
        {"move", {ScriptOp::Move, 2}},
        {"press", {ScriptOp::Press, 1}},
        {"release", {ScriptOp::Release, 1}},
        {"wheel", {ScriptOp::Wheel, 1}},
        {"keydown", {ScriptOp::KeyDown, 1}},
        {"keyup", {ScriptOp::KeyUp, 1}},
        {"repeat", {ScriptOp::Repeat, 1}},
        {"close", {ScriptOp::Close, 0}},
        {"focus-lost", {ScriptOp::FocusLost, 0}},
        {"focus-gained", {ScriptOp::FocusGained, 0}},
        {"cost", {ScriptOp::Cost, 1}},
        {"quit-after", {ScriptOp::QuitAfter, 1}},
    };
    return table;
}

// Up to 100 characters, none of them '/' or '\\', and no leading '.', so "." and ".." are refused
// as well.
bool validCaptureName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// Only `a` is checked, so Move's coordinates and Wheel's notches accept any int; the result is
// true when `error` holds no message.
bool checkRange(ScriptOp op, int a, std::string& error) {
    switch (op) {
    case ScriptOp::Press:
    case ScriptOp::Release:
        if (a < 1 || a > 3) error = "mouse button must be 1, 2 or 3";
        break;
    case ScriptOp::KeyDown:
    case ScriptOp::KeyUp:
    case ScriptOp::Repeat:
        if (a < 1 || a > 255) error = "key code must be 1..255";
        break;
    case ScriptOp::Cost:
        if (a < 0) error = "cost must not be negative";
        break;
    case ScriptOp::QuitAfter:
        if (a < 1) error = "quit-after needs at least 1 frame";
        break;
    default:
        break;
    }
    return error.empty();
}

} // namespace

bool parseScriptLine(const std::string& line, std::vector<ScriptCommand>& out, std::string& error) {
    LineReader r(line);
    // '#' starts a comment only as the first thing on the line; anywhere else it fails as
    // unexpected text.
    if (r.atEnd() || r.peekChar('#')) return true;
    ScriptCommand c;
    // Blanks may stand around the colon, but "at30:" fails because word reads "at30".
    if (r.word() != "at" || !r.number(c.frame) || !r.take(':')) {
        error = "expected \"at FRAME: COMMAND\"";
        return false;
    }
    if (c.frame < 1) {
        error = "frames are numbered from 1";
        return false;
    }
    std::string verb = r.word();
    if (verb == "type") {
        c.op = ScriptOp::Type;
        std::string utf8;
        if (!r.quoted(utf8)) {
            error = "type needs a text in double quotes";
            return false;
        }
        c.text = fromUtf8(utf8);
    } else if (verb == "capture") {
        c.op = ScriptOp::Capture;
        c.name = r.word();
        if (!validCaptureName(c.name)) {
            error = "capture needs a name of letters, digits, '_', '-' and '.'";
            return false;
        }
    } else if (verb == "click") {
        // Example: "at 10: click 1 50 60" gives Move 50 60 and Press 1 at frame 10, then Release 1
        // at frame 11. This branch returns early, so it checks for trailing text itself.
        ScriptCommand press = c;
        if (!r.number(press.a) || !r.number(c.a) || !r.number(c.b) || !r.atEnd()) {
            error = "click needs BUTTON X Y";
            return false;
        }
        press.op = ScriptOp::Press;
        if (!checkRange(press.op, press.a, error)) return false;
        c.op = ScriptOp::Move;
        ScriptCommand release = press;
        release.op = ScriptOp::Release;
        release.frame = c.frame + 1;
        out.push_back(c);
        out.push_back(press);
        out.push_back(release);
        return true;
    } else {
        auto it = opTable().find(verb);
        if (it == opTable().end()) {
            error = "unknown command \"" + verb + "\"";
            return false;
        }
        c.op = it->second.op;
        // A verb that takes no numbers reads none here, so "close 5" fails at the trailing-text
        // check below.
        if ((it->second.numbers >= 1 && !r.number(c.a)) ||
            (it->second.numbers >= 2 && !r.number(c.b))) {
            error = verb + " needs " + std::to_string(it->second.numbers) + " integer argument(s)";
            return false;
        }
        if (!checkRange(c.op, c.a, error)) return false;
    }
    if (!r.atEnd()) {
        error = "unexpected text after \"" + verb + "\"";
        return false;
    }
    out.push_back(c);
    return true;
}

bool parseScript(const std::string& content, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(content);
    std::string line;
    std::vector<ScriptCommand> commands;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string why;
        if (!parseScriptLine(line, commands, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // The sort is stable, so commands of one frame keep file order: a click's move stays before
    // its press, and its release sits among the frame+1 commands at the place the click line held.
    std::stable_sort(
        commands.begin(), commands.end(),
        [](const ScriptCommand& x, const ScriptCommand& y) { return x.frame < y.frame; });
    out = std::move(commands);
    return true;
}

bool loadScriptFile(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    // Binary mode keeps the bytes as they are; a '\r' before each '\n' counts as a blank to the
    // reader.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (!parseScript(content.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
