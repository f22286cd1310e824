/*
 * Predicts the board after a move without guessing new items, and tests for each moss cell whether
 * one move of the game type could clear the item on it. after_clearing settles the survivors to
 * the bottom of each column, treating larger y as lower. moss_in_reach then checks each moss cell,
 * with connected for chains and groups or with swap_clears for swaps.
 */
#include "tools/player/moss_lookahead.h"

#include "match3/board.h"

#include <cstdlib>
#include <vector>

namespace player {

namespace {

constexpr int kStep = 48;

bool colour(int kind) {
    return kind >= 1 && kind <= 5;
}

int kind_at(const Kinds& board, int x, int y) {
    const auto it = board.find({x, y});
    // An absent place reads as 0, which no kind matches, so searches stop at gaps and at the
    // board's edge.
    return it == board.end() ? 0 : it->second;
}

// Chain: a colour with jokers and bombs; group: one colour.
bool joins(int kind, int item, int gameType) {
    if (item == kind) return true;
    // Only game type 1 lets jokers and bombs stand in; in group mode and in any other type, only
    // the same kind joins.
    return gameType == 1 && (item == kindJoker || item == kindBomb);
}

// Items connected to the one at `p` that a chain or group of its colour takes.
int connected(const Kinds& board, Place p, int gameType) {
    const int kind = kind_at(board, p.first, p.second);
    std::vector<Place> todo{p};
    std::set<Place> seen{p};
    // The search stops once three items are seen, which is all the caller's >= 3 test needs. One
    // step may add several neighbours, so the result can exceed 3, but it is not the full count.
    while (!todo.empty() && seen.size() < 3) {
        const Place q = todo.back();
        todo.pop_back();
        for (const Place& n : {Place{q.first + kStep, q.second}, Place{q.first - kStep, q.second},
                               Place{q.first, q.second + kStep}, Place{q.first, q.second - kStep}})
            if (joins(kind, kind_at(board, n.first, n.second), gameType) && seen.insert(n).second)
                todo.push_back(n);
    }
    return static_cast<int>(seen.size());
}

// A swap of two neighbours near `p` after which a line runs through `p`:
// the item then resting there is cleared, and its moss with it.
bool swap_clears(const Kinds& board, Place p) {
    for (const auto& [q, a] : board) {
        // Only coloured items within three steps of p on both axes are tried as the swap's first
        // half, with the +x or +y neighbour as the other half.
        if (!colour(a) || std::abs(q.first - p.first) > 3 * kStep ||
            std::abs(q.second - p.second) > 3 * kStep)
            continue;
        for (const Place& n :
             {Place{q.first + kStep, q.second}, Place{q.first, q.second + kStep}}) {
            const int b = kind_at(board, n.first, n.second);
            if (!colour(b) || b == a) continue;
            // k reads the board as if q and n had traded items, so no board is copied per swap.
            auto k = [&](int x, int y) {
                const Place at{x, y};
                return at == q ? b : at == n ? a : kind_at(board, x, y);
            };
            const int kind = k(p.first, p.second);
            if (!colour(kind)) continue;
            for (const Place& d : {Place{kStep, 0}, Place{0, kStep}}) {
                // p counts once and the run extends both ways: equal kinds one step before and one
                // step after p make 3.
                int run = 1;
                for (int s = 1; k(p.first + s * d.first, p.second + s * d.second) == kind; ++s)
                    ++run;
                for (int s = 1; k(p.first - s * d.first, p.second - s * d.second) == kind; ++s)
                    ++run;
                if (run >= 3) return true;
            }
        }
    }
    return false;
}

} // namespace

Kinds after_clearing(const Kinds& board, const std::set<Place>& cells,
                     const std::set<Place>& cleared) {
    std::map<int, std::vector<int>> columnCells; // y of each cell, bottom first
    // Iterating (x, y) in reverse lists each column's cells largest y first, which is bottom
    // first.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        columnCells[it->first].push_back(it->second);
    Kinds after;
    for (auto& [x, ys] : columnCells) {
        std::vector<int> kinds; // bottom first
        bool held = false;
        for (int y : ys) {
            const int k = kind_at(board, x, y);
            // A stone or door anywhere in the column holds it, even one that is being cleared.
            held = held || k == kindStone || k == kindDoor;
            if (k != 0 && cleared.count({x, y}) == 0) kinds.push_back(k);
        }
        if (held) {
            for (int y : ys)
                if (const int k = kind_at(board, x, y); k != 0 && cleared.count({x, y}) == 0)
                    after[{x, y}] = k;
            continue;
        }
        // Survivors settle onto the lowest cells in order. Cells at y 48, 96 and 144 holding A, B
        // and C, with 144 cleared, become B at 144 and A at 96, and 48 is left empty. Items not on
        // a cell are dropped.
        for (std::size_t i = 0; i < kinds.size() && i < ys.size(); ++i)
            after[{x, ys[i]}] = kinds[i];
    }
    return after;
}

int moss_in_reach(const Kinds& board, const std::set<Place>& moss, int gameType) {
    int n = 0;
    for (const Place& m : moss) {
        const int kind = kind_at(board, m.first, m.second);
        // Moss under an empty place or under a non-colour item counts as out of reach.
        if (!colour(kind)) continue;
        const bool reach =
            gameType == 3 ? swap_clears(board, m) : connected(board, m, gameType) >= 3;
        if (reach) ++n;
    }
    return n;
}

} // namespace player
