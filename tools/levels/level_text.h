// Reads the text form of levels: a "level N" line, a "goals a b c d e" line
// and 13 rows of 20 symbols, one symbol per cell code; "#" starts a comment.
#pragma once

#include "tools/levels/level_model.h"

#include <string>
#include <vector>

namespace levels {

// The symbol of each cell code in the grids.
char symbolForCode(int code);
// -1 for a symbol that stands for no code.
int codeForSymbol(char symbol);

struct ParseResult {
    std::vector<Level> levels;
    std::vector<std::string> errors;
};

// Parses one source text; `origin` names it in error messages.
ParseResult parseLevels(const std::string& text, const std::string& origin);
// Writes a level back in the same form.
std::string formatLevel(const Level& level);

} // namespace levels
