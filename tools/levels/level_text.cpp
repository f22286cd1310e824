/*
 * Converts levels between their text form and Level values. parseLevels walks the text line by
 * line, drops '#' comments and blank lines, starts a new Level at each "level" line and fills the
 * latest one from the "goals" line and grid rows that follow. No problem stops the parse: each is
 * appended to errors, tagged with origin and line number. finish checks a level's goals line and
 * row count when the next level starts or the text ends. formatLevel writes a level back through
 * the same symbol table.
 */
#include "tools/levels/level_text.h"

#include <sstream>

namespace levels {

namespace {

struct SymbolCode {
    char symbol;
    int code;
};
// Both lookups scan this table in order and return the first match.
constexpr SymbolCode kSymbols[] = {
    {'.', kNoCell}, {'o', kPlain}, {'b', kBeetle}, {'m', kMoss}, {'s', kStone}, {'d', kDoor},
};

// Strips spaces, tabs and carriage returns at both ends, so CRLF text parses; "  ab \r" gives "ab"
// and an all-blank line gives an empty string.
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string withoutComment(const std::string& s) {
    size_t hash = s.find('#');
    return trimmed(hash == std::string::npos ? s : s.substr(0, hash));
}

} // namespace

char symbolForCode(int code) {
    for (const auto& sc : kSymbols)
        if (sc.code == code) return sc.symbol;
    // '?' is not in kSymbols, so a level holding an unlisted code is written in a form that
    // parseLevels reports as an unknown symbol.
    return '?';
}

int codeForSymbol(char symbol) {
    for (const auto& sc : kSymbols)
        if (sc.symbol == symbol) return sc.code;
    return -1;
}

ParseResult parseLevels(const std::string& text, const std::string& origin) {
    ParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Points into result.levels; it is set again right after each push_back, the only call that
    // can move the vector's elements.
    Level* current = nullptr;
    bool haveGoals = false;
    int rowsRead = 0;
    auto fail = [&](const std::string& what) {
        result.errors.push_back(origin + ":" + std::to_string(lineNo) + ": " + what);
    };
    // Level-wide errors carry the origin but no line number.
    auto finish = [&]() {
        if (!current) return;
        if (!haveGoals)
            result.errors.push_back(origin + ": level " + std::to_string(current->number) +
                                    " has no goals line");
        if (rowsRead != kRows)
            result.errors.push_back(origin + ": level " + std::to_string(current->number) +
                                    " has " + std::to_string(rowsRead) + " grid rows, needs " +
                                    std::to_string(kRows));
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = withoutComment(raw);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "level") {
            finish();
            Level level;
            level.sourceLine = lineNo;
            // The level is kept even without a number, so its later lines still attach to it.
            if (!(words >> level.number)) fail("\"level\" needs a number");
            result.levels.push_back(level);
            current = &result.levels.back();
            haveGoals = false;
            rowsRead = 0;
        } else if (!current) {
            fail("text before the first \"level\" line: " + line);
        } else if (word == "goals") {
            // Words after the last goal are ignored, and a second goals line overwrites the first
            // without an error.
            for (int& g : current->goals)
                if (!(words >> g)) {
                    fail("\"goals\" needs five whole numbers");
                    break;
                }
            haveGoals = true;
        } else if (rowsRead >= kRows) {
            fail("more than " + std::to_string(kRows) + " grid rows");
        } else if (line.size() != kCols) {
            fail("a grid row needs " + std::to_string(kCols) + " symbols, this one has " +
                 std::to_string(line.size()));
            ++rowsRead;
        } else {
            for (int c = 0; c < kCols; ++c) {
                int code = codeForSymbol(line[c]);
                if (code < 0) {
                    fail(std::string("unknown cell symbol '") + line[c] + "'");
                    // The row is still stored whole, with the unknown symbol read as kNoCell.
                    code = kNoCell;
                }
                current->cells[rowsRead][c] = code;
            }
            ++rowsRead;
        }
    }
    finish();
    return result;
}

// Comments and the source line are not written; each goal follows "goals" after a single space.
std::string formatLevel(const Level& level) {
    std::ostringstream out;
    out << "level " << level.number << "\ngoals";
    for (int g : level.goals)
        out << ' ' << g;
    out << '\n';
    for (const auto& row : level.cells) {
        for (int code : row)
            out << symbolForCode(code);
        out << '\n';
    }
    return out.str();
}

} // namespace levels
