/*
 * Lists the moves a board of kinds offers and, through MossOutlook, scores a move by sampling the
 * boards that may follow it. moves_on picks swaps, groups or chains by game type.
 * MossOutlook::after applies a move's exchanged kinds and lets after_clearing drop the survivors.
 * It then fills every empty cell of an unblocked column with a colour drawn from colours_. Each
 * call to after advances one shared generator, so repeated samples of one move see different
 * fills, and results depend on the seed and on call order. The object keeps references to the
 * cells and board it was built with, so both must outlive it.
 */
#include "tools/player/moss_endgame.h"

#include "match3/board.h"

#include <cstdlib>
#include <map>

namespace player {

namespace {

// The distance between neighbouring cell centres; every neighbour, run and reach test here steps
// by it.
constexpr int kStep = 48;

bool colour(int kind) {
    return kind >= 1 && kind <= 5;
}

int kind_at(const Kinds& board, Place p) {
    const auto it = board.find(p);
    // A place with no item reads as 0, which colour() rejects, so runs and groups stop at gaps and
    // at the board's edge.
    return it == board.end() ? 0 : it->second;
}

std::vector<Place> around(Place p) {
    return {{p.first + kStep, p.second},
            {p.first - kStep, p.second},
            {p.first, p.second + kStep},
            {p.first, p.second - kStep}};
}

// The places of the run of equal colours through `p` along (dx, dy) on
// `board`, when it is three or longer.
void mark_line(const Kinds& board, Place p, int dx, int dy, std::set<Place>& marked) {
    const int kind = kind_at(board, p);
    if (!colour(kind)) return;
    std::vector<Place> run{p};
    // Walks both ways from p, counting p once: one equal colour on each side of p already makes a
    // run of three.
    for (Place q{p.first + dx, p.second + dy}; kind_at(board, q) == kind;
         q = {q.first + dx, q.second + dy})
        run.push_back(q);
    for (Place q{p.first - dx, p.second - dy}; kind_at(board, q) == kind;
         q = {q.first - dx, q.second - dy})
        run.push_back(q);
    if (run.size() >= 3) marked.insert(run.begin(), run.end());
}

void add_swaps(const Kinds& board, std::vector<KindsMove>& moves) {
    // Only the +x and +y neighbours are tried, so each adjacent pair is swapped once. Equal
    // colours are skipped because exchanging them changes nothing. The swap is tried on a copy,
    // and exchanged records it as q taking b and n taking a.
    for (const auto& [q, a] : board) {
        if (!colour(a)) continue;
        for (const Place& n :
             {Place{q.first + kStep, q.second}, Place{q.first, q.second + kStep}}) {
            const int b = kind_at(board, n);
            if (!colour(b) || b == a) continue;
            Kinds swapped = board;
            swapped[q] = b;
            swapped[n] = a;
            std::set<Place> marked;
            // Lines are looked for only through the two swapped places, across and down.
            for (const Place& p : {q, n}) {
                mark_line(swapped, p, kStep, 0, marked);
                mark_line(swapped, p, 0, kStep, marked);
            }
            if (!marked.empty()) moves.push_back({{{q, b}, {n, a}}, std::move(marked)});
        }
    }
}

void add_groups(const Kinds& board, std::vector<KindsMove>& moves) {
    std::set<Place> done;
    for (const auto& [p, kind] : board) {
        // Jokers group with jokers only, and done keeps a group from being listed again from its
        // other members.
        if ((!colour(kind) && kind != kindJoker) || done.count(p)) continue;
        std::vector<Place> group{p};
        std::set<Place> seen{p};
        // Breadth-first search over the growing vector; it reads group[i] by index because
        // push_back may reallocate.
        for (std::size_t i = 0; i < group.size(); ++i)
            for (const Place& n : around(group[i]))
                if (kind_at(board, n) == kind && seen.insert(n).second) group.push_back(n);
        done.insert(seen.begin(), seen.end());
        if (group.size() >= 3) moves.push_back({{}, std::move(seen)});
    }
}

// A chain takes a colour with jokers and bombs; every chain of three.
void add_chains(const Kinds& board, std::vector<KindsMove>& moves) {
    auto joins = [&](int kind, Place p) {
        const int k = kind_at(board, p);
        return k == kind || k == kindJoker || k == kindBomb;
    };
    // Chains are kept as sets of places, so a-b-c found from a and c-b-a found from c (when c is a
    // colour too) are added once. Only a must be a colour; b and c may be jokers or bombs.
    std::set<std::set<Place>> seen;
    for (const auto& [a, kind] : board) {
        if (!colour(kind)) continue;
        for (const Place& b : around(a)) {
            if (!joins(kind, b)) continue;
            for (const Place& c : around(b))
                if (c != a && joins(kind, c)) {
                    std::set<Place> chain{a, b, c};
                    if (seen.insert(chain).second) moves.push_back({{}, std::move(chain)});
                }
        }
    }
}

} // namespace

std::vector<KindsMove> moves_on(const Kinds& board, int gameType) {
    std::vector<KindsMove> moves;
    // Any game type other than 2 or 3 is played as chains.
    if (gameType == 3)
        add_swaps(board, moves);
    else if (gameType == 2)
        add_groups(board, moves);
    else
        add_chains(board, moves);
    return moves;
}

std::vector<int> colours_seen(const Kinds& board) {
    std::vector<int> seen;
    for (const auto& [p, kind] : board)
        if (colour(kind)) seen.push_back(kind);
    // Each coloured item adds one entry, so a uniform pick weights colours by count: three 2s and
    // one 4 give {2,2,2,4}, which draws 2 three times in four. A board with no colours falls back
    // to all five, so the pick's range is never empty.
    if (seen.empty()) seen = {1, 2, 3, 4, 5};
    return seen;
}

MossOutlook::MossOutlook(const std::set<Place>& cells, const std::set<Place>& moss, int gameType,
                         const Kinds& board, uint32_t seed)
    : cells_(cells), moss_(moss), gameType_(gameType), board_(board), colours_(colours_seen(board)),
      random_(seed) {}

Kinds MossOutlook::after(const Kinds& board, const KindsMove& move) {
    Kinds moved = board;
    for (const auto& [p, kind] : move.exchanged)
        moved[p] = kind;
    Kinds next = after_clearing(moved, cells_, move.cleared);
    // Columns a blocker holds keep their gaps; the others fill from above.
    std::set<int> held;
    // Blockers are read from the board before clearing, so a column keeps its gaps even when the
    // move clears its stone or door.
    for (const auto& [p, kind] : moved)
        if (kind == kindStone || kind == kindDoor) held.insert(p.first);
    std::uniform_int_distribution<std::size_t> pick(0, colours_.size() - 1);
    // Every empty cell of an unheld column is filled, whatever its height, because after_clearing
    // has already dropped the survivors to the bottom.
    for (const Place& c : cells_)
        if (held.count(c.first) == 0 && next.count(c) == 0) next[c] = colours_[pick(random_)];
    return next;
}

bool MossOutlook::near_moss(const KindsMove& move) const {
    // A cleared place counts when it is within two columns of a moss cell and no more than two
    // steps past it in +y. For moss at (96,192), a cleared (192,288) counts, but (240,192) and
    // (96,336) do not.
    for (const Place& c : move.cleared)
        for (const Place& m : moss_)
            if (std::abs(c.first - m.first) <= 2 * kStep && c.second <= m.second + 2 * kStep)
                return true;
    return false;
}

double MossOutlook::next_move_chance(const KindsMove& move, int samples) {
    std::set<Place> left;
    for (const Place& m : moss_)
        if (move.cleared.count(m) == 0) left.insert(m);
    // A move that clears any moss itself counts as certain, without sampling.
    if (left.size() < moss_.size()) return 1.0;
    int hits = 0;
    // Each sample calls after again and draws a fresh fill: with 8 samples and 3 fills that leave
    // moss in reach, the result is 0.375.
    for (int s = 0; s < samples; ++s)
        if (moss_in_reach(after(board_, move), left, gameType_) > 0) ++hits;
    return samples > 0 ? static_cast<double>(hits) / samples : 0.0;
}

double MossOutlook::second_move_chance(const KindsMove& move, int samples) {
    int hits = 0;
    for (int s = 0; s < samples; ++s) {
        const Kinds next = after(board_, move);
        if (moss_in_reach(next, moss_, gameType_) > 0) {
            ++hits;
            continue;
        }
        // Only second moves that clear near moss are followed, each with one more fill. The first
        // hit ends the sample, so each sample adds at most one hit.
        for (const KindsMove& second : moves_on(next, gameType_)) {
            if (!near_moss(second)) continue;
            if (moss_in_reach(after(next, second), moss_, gameType_) > 0) {
                ++hits;
                break;
            }
        }
    }
    return samples > 0 ? static_cast<double>(hits) / samples : 0.0;
}

double MossOutlook::moves_left_after(const KindsMove& move, int samples) {
    std::size_t moves = 0;
    // The move counts are summed over fresh fills and averaged per sample.
    for (int s = 0; s < samples; ++s)
        moves += moves_on(after(board_, move), gameType_).size();
    return samples > 0 ? static_cast<double>(moves) / samples : 0.0;
}

int MossOutlook::neighbours_changed(const KindsMove& move) const {
    Kinds moved = board_;
    for (const auto& [p, kind] : move.exchanged)
        moved[p] = kind;
    // No fill is drawn here, so the result is the same on every call and counts only drops and
    // removals; a place left empty reads 0 and counts as changed.
    const Kinds next = after_clearing(moved, cells_, move.cleared);
    std::set<Place> changed;
    // A cross of places up to two steps each way, including the moss cell itself. The set counts a
    // place shared by two moss cells once.
    for (const Place& m : moss_)
        for (int d = -2; d <= 2; ++d)
            for (const Place& p :
                 {Place{m.first + d * kStep, m.second}, Place{m.first, m.second + d * kStep}})
                if (cells_.count(p) == 1 && kind_at(next, p) != kind_at(board_, p))
                    changed.insert(p);
    return static_cast<int>(changed.size());
}

} // namespace player
