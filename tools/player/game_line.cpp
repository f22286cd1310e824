/*
 * Turns a Game into one line of space-separated numbers and back. game_line writes the fixed
 * fields first, then each list as its count followed by its entries. parse_game_line reads them in
 * exactly that order, so any field added to one must go into the other at the same place. Parsing
 * fills a local Game and moves it into the caller's only on full success, so a failed parse leaves
 * the caller's game as it was.
 */
#include "tools/player/game_line.h"

#include <sstream>

namespace player {

std::string game_line(const Game& game) {
    const PlayResult& r = game.result;
    std::ostringstream out;
    // won is written as 1 or 0 so the reader can reject any other value.
    out << game.level << ' ' << game.seed << ' ' << (r.won ? 1 : 0) << ' ' << r.seconds << ' '
        << r.frames << ' ' << r.moves;
    // itemsLeft is written for indices 1 to 5 only, and metAt for 0 to 5.
    for (int k = 1; k <= 5; ++k)
        out << ' ' << r.itemsLeft[k];
    out << ' ' << r.mossLeft;
    for (int k = 0; k <= 5; ++k)
        out << ' ' << r.metAt[k];
    out << ' ' << r.moss.size();
    for (const MossCell& m : r.moss)
        out << ' ' << m.row << ' ' << m.col << ' ' << m.frame << ' ' << m.second;
    out << ' ' << r.powerups.size();
    for (const PowerupUse& u : r.powerups)
        out << ' ' << u.holder << ' ' << u.second << ' ' << u.mossLeft << ' '
            << (u.colourGoalsOpen ? 1 : 0);
    out << ' ' << r.violations.size();
    for (const BoardViolation& v : r.violations)
        out << ' ' << v.kind << ' ' << v.row << ' ' << v.col << ' ' << v.frame << ' ' << v.second
            << ' ' << v.action << ' ' << v.actionSecond;
    out << '\n';
    return out.str();
}

bool parse_game_line(const std::string& line, Game& game) {
    std::istringstream in(line);
    // A moss cell or a power-up use takes four numbers, a board fault seven,
    // eight characters at least: a count above that is no count game_line
    // wrote.
    const std::size_t most = line.size() / 8;
    Game g;
    PlayResult& r = g.result;
    int won = 0;
    in >> g.level >> g.seed >> won >> r.seconds >> r.frames >> r.moves;
    for (int k = 1; k <= 5; ++k)
        in >> r.itemsLeft[k];
    in >> r.mossLeft;
    for (int k = 0; k <= 5; ++k)
        in >> r.metAt[k];
    std::size_t cells = 0;
    // A failed read in the fixed fields also makes this count read fail, so those errors end here
    // too.
    if (!(in >> cells) || cells > most) return false;
    r.moss.resize(cells);
    for (MossCell& m : r.moss)
        in >> m.row >> m.col >> m.frame >> m.second;
    std::size_t uses = 0;
    if (!(in >> uses) || uses > most) return false;
    r.powerups.resize(uses);
    for (PowerupUse& u : r.powerups) {
        int open = 0;
        in >> u.holder >> u.second >> u.mossLeft >> open;
        // Any value other than 1 reads as false without failing the parse, unlike won.
        u.colourGoalsOpen = open == 1;
    }
    std::size_t faults = 0;
    if (!(in >> faults) || faults > most) return false;
    r.violations.resize(faults);
    for (BoardViolation& v : r.violations)
        in >> v.kind >> v.row >> v.col >> v.frame >> v.second >> v.action >> v.actionSecond;
    // This catches a stream failure anywhere in the list entries, which are read without a check
    // each.
    if (!in || (won != 0 && won != 1)) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    r.won = won == 1;
    game = std::move(g);
    return true;
}

} // namespace player
