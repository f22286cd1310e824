#include "tools/player/move_choice.h"

#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/powerups.h"
#include "tools/player/moss_endgame.h"
#include "tools/player/moss_lookahead.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace player {

namespace {

constexpr int kStep = 48;
// What clearing one item is worth to the player: anything the level still
// asks for counts far more than an item that only scores.
constexpr int kWorthItem = 1;
constexpr int kWorthGoal = 10;
constexpr int kWorthMoss = 12;
// Moss on a cell with few neighbours, or on a column's foot whose item only
// a line or group through it changes, is cleared while the board still
// churns: it is worth this much more for each neighbour it lacks (of four)
// and for a foot.
constexpr int kWorthHardMoss = 5;
constexpr int kWorthBlocker = 8;
constexpr int kWorthBeetleDrop = 3;
// Clearing an item at or below moss that is left, in its column or the next
// one, brings a new item onto the moss or next to it.
constexpr int kWorthNearMoss = 2;
constexpr int kNearMoss = 48;
// Once the moss is all the level asks for, the items within two cells of it
// are the ones a line through it needs: clearing them brings new ones.
constexpr int kWorthAroundLastMoss = 5;
constexpr int kAroundMoss = 96;
// With this few moss cells left the player looks one move ahead: a move
// after which a next one reaches a moss cell is worth this much per cell.
constexpr std::size_t kLookAheadMoss = 12;
constexpr int kWorthMossInReach = 6;
// The end with only moss left and no move that takes it: guesses of the new
// items per move, the moves looked at two moves ahead and their guesses,
// and what a chance and a changed neighbour are worth.
constexpr int kEndgameSamples = 8;
constexpr std::size_t kEndgameDeepMoves = 12;
constexpr int kEndgameDeepSamples = 4;
constexpr double kEndgameDeepWeight = 0.5;
constexpr double kEndgameChanceWorth = 100;
constexpr double kEndgameNeighbourWorth = 3;
// Guesses per move of what the board offers after it, when the moves are
// used up; and what keeps a move's worth above 0 however its score falls.
constexpr int kEndgameUseUpSamples = 2;
constexpr int kEndgameFloor = 1000;
// A bomb's reach: centres nearer than this are hit.
constexpr int kBlastReach = 110;
// Chain search: the most paths it follows from one start.
constexpr int kChainBudget = 3000;

bool colour(int kind) {
    return kind >= 1 && kind <= 5;
}
bool blocker(int kind) {
    return kind == kindStone || kind == kindDoor;
}

// The items that rest on their cells, by their centre.
struct BoardView {
    std::map<Place, int> at;
    std::set<Place> cells, moss;
    int level = 0;
    int gameType = 0;
    // Every colour goal is met and moss is left.
    bool onlyMoss = false;

    // `held`: the board is held still by the bomb placer, and every item on
    // a cell's place counts as resting there.
    BoardView(int lvl, int type, bool held) : level(lvl), gameType(type) {
        for (int c = 1; c <= kCellSlots; ++c) {
            if (gCellUsed[c] != 1) continue;
            cells.insert({gCellX[c], gCellY[c]});
            if (gCellMoss[c] == 1) moss.insert({gCellX[c], gCellY[c]});
        }
        for (int s = 1; s <= kTableSlots; ++s) {
            const int kind = gItemA[s];
            if (kind < 1 || kind > 998) continue;
            const bool rests = held ? cells.count({gItemX[s], gItemY[s]}) == 1
                                    : gItemCell[s] > 0 && gItemFalling[s] == 0;
            if (rests) at[{gItemX[s], gItemY[s]}] = s;
        }
        onlyMoss = !moss.empty();
        for (int k = 1; k <= 5; ++k)
            if (board_player().getItemsLeftToDestroy(level, k) > 0) onlyMoss = false;
    }
    int slot(int x, int y) const {
        const auto it = at.find({x, y});
        return it == at.end() ? 0 : it->second;
    }
    int kind(int x, int y) const {
        const int s = slot(x, y);
        return s == 0 ? 0 : gItemA[s];
    }
    // How hard the moss at (x, y) is to reach: the neighbours its cell
    // lacks, and one more on a column's foot.
    int hardness(int x, int y) const {
        int h = cells.count({x, y + kStep}) == 0 ? 1 : 0;
        for (const Place& n : around(x, y))
            if (cells.count(n) == 0) ++h;
        return h;
    }
    // The four neighbours' places.
    static std::vector<Place> around(int x, int y) {
        return {{x + kStep, y}, {x - kStep, y}, {x, y + kStep}, {x, y - kStep}};
    }
    // What removing item s is worth; blockers next to it are counted once a
    // move through `hit`.
    int worth(int s, std::set<int>& hit) const {
        TSpieler& p = board_player();
        const int kind = gItemA[s];
        int v = kWorthItem;
        if (colour(kind) && p.getItemsLeftToDestroy(level, kind) > 0) v += kWorthGoal;
        if (moss.count({gItemX[s], gItemY[s]}) == 1)
            v += kWorthMoss + kWorthHardMoss * hardness(gItemX[s], gItemY[s]);
        for (const Place& m : moss)
            if (std::abs(m.first - gItemX[s]) <= kNearMoss && gItemY[s] >= m.second) {
                v += kWorthNearMoss;
                break;
            }
        if (onlyMoss)
            for (const Place& m : moss)
                if (std::abs(m.first - gItemX[s]) <= kAroundMoss &&
                    std::abs(m.second - gItemY[s]) <= kAroundMoss) {
                    v += kWorthAroundLastMoss;
                    break;
                }
        for (const Place& n : around(gItemX[s], gItemY[s])) {
            const int b = slot(n.first, n.second);
            if (b != 0 && blocker(gItemA[b]) && hit.insert(b).second) v += kWorthBlocker;
        }
        for (const auto& [place, other] : at)
            if (gItemA[other] == kindKaefer && place.first == gItemX[s] && place.second < gItemY[s])
                v += kWorthBeetleDrop;
        return v;
    }
    // The worth of removing `slots`, and the moss, goal items and blockers
    // among them or beside them.
    // `exchanged`: the kinds a swap puts in place before the items go.
    Move rate(std::vector<Point> points, const std::vector<int>& slots,
              const std::map<Place, int>& exchanged = {}) const {
        std::set<int> hit;
        Move m{std::move(points), 0, 0};
        for (int s : slots) {
            m.value += worth(s, hit);
            m.wanted += wanted(s);
        }
        m.wanted += static_cast<int>(hit.size());
        if (!moss.empty() && moss.size() <= kLookAheadMoss)
            m.value += kWorthMossInReach * moss_in_reach_after(slots, exchanged);
        return m;
    }
    // The kinds of the items resting on the board.
    Kinds kinds() const {
        Kinds board;
        for (const auto& [place, s] : at)
            board[place] = gItemA[s];
        return board;
    }
    // The moss cells left after removing `slots` that a next move reaches.
    int moss_in_reach_after(const std::vector<int>& slots,
                            const std::map<Place, int>& exchanged) const {
        Kinds board = kinds();
        for (const auto& [place, kind] : exchanged)
            board[place] = kind;
        std::set<Place> cleared;
        for (int s : slots)
            cleared.insert({gItemX[s], gItemY[s]});
        std::set<Place> left;
        for (const Place& m : moss)
            if (cleared.count(m) == 0) left.insert(m);
        return moss_in_reach(after_clearing(board, cells, cleared), left, gameType);
    }
    // 1 when removing item s clears moss or an item the goals ask for.
    int wanted(int s) const {
        const int kind = gItemA[s];
        return moss.count({gItemX[s], gItemY[s]}) == 1 ||
                       (colour(kind) && board_player().getItemsLeftToDestroy(level, kind) > 0)
                   ? 1
                   : 0;
    }
    // What a blast at (x, y) is worth; `wantedHit` counts the moss, goal
    // items and blockers in its reach.
    int blast_worth(int x, int y, int except, int* wantedHit = nullptr) const {
        std::set<int> hit;
        int v = 0, w = 0;
        for (const auto& [place, s] : at) {
            if (s == except || gItemA[s] == kindKaefer) continue;
            const int dx = place.first - x, dy = place.second - y;
            if (dx * dx + dy * dy >= kBlastReach * kBlastReach) continue;
            if (blocker(gItemA[s])) {
                if (hit.insert(s).second) {
                    v += kWorthBlocker;
                    ++w;
                }
                continue;
            }
            v += worth(s, hit);
            w += wanted(s);
        }
        if (wantedHit != nullptr) *wantedHit = w;
        return v;
    }
};

Point centre(int s) {
    return {gItemX[s], gItemY[s]};
}

// The run of equal kinds through (x, y) in steps of (dx, dy), with `kinds` overriding
// the board at the swapped places.
void collect_line(const BoardView& view, const std::map<Place, int>& kinds, int x, int y, int dx,
                  int dy, std::set<int>& marked) {
    auto kind_at = [&](int px, int py) {
        const auto it = kinds.find({px, py});
        return it != kinds.end() ? it->second : view.kind(px, py);
    };
    const int kind = kind_at(x, y);
    std::vector<int> run{view.slot(x, y)};
    for (int s = 1; kind_at(x + s * dx, y + s * dy) == kind; ++s)
        run.push_back(view.slot(x + s * dx, y + s * dy));
    for (int s = 1; kind_at(x - s * dx, y - s * dy) == kind; ++s)
        run.push_back(view.slot(x - s * dx, y - s * dy));
    if (run.size() >= 3) marked.insert(run.begin(), run.end());
}

// A move the board offers, with the items it takes and, for a swap, the
// kinds it puts in place first.
struct Candidate {
    Move move;
    std::vector<int> slots;
    std::map<Place, int> exchanged;
};

std::vector<Candidate> swaps(const BoardView& view) {
    std::vector<Candidate> found;
    for (const auto& [place, a] : view.at) {
        if (!colour(gItemA[a])) continue;
        for (const Place& n :
             {Place{place.first + kStep, place.second}, Place{place.first, place.second + kStep}}) {
            const int b = view.slot(n.first, n.second);
            if (b == 0 || !colour(gItemA[b]) || gItemA[b] == gItemA[a]) continue;
            const std::map<Place, int> kinds{{place, gItemA[b]}, {n, gItemA[a]}};
            std::set<int> marked;
            for (const Place& q : {place, n}) {
                collect_line(view, kinds, q.first, q.second, kStep, 0, marked);
                collect_line(view, kinds, q.first, q.second, 0, kStep, marked);
            }
            if (marked.empty()) continue;
            std::vector<int> slots(marked.begin(), marked.end());
            Move m = view.rate({centre(a), centre(b)}, slots, kinds);
            found.push_back({std::move(m), std::move(slots), kinds});
        }
    }
    return found;
}

// The connected items of a's kind, as a group click selects them.
std::vector<int> group_of(const BoardView& view, int a) {
    std::vector<int> group{a};
    std::set<int> seen{a};
    for (std::size_t i = 0; i < group.size(); ++i)
        for (const Place& n : BoardView::around(gItemX[group[i]], gItemY[group[i]])) {
            const int b = view.slot(n.first, n.second);
            if (b != 0 && gItemA[b] == gItemA[a] && seen.insert(b).second) group.push_back(b);
        }
    return group;
}

std::vector<Candidate> groups(const BoardView& view) {
    std::vector<Candidate> found;
    std::set<int> done;
    for (const auto& [place, a] : view.at) {
        if (!colour(gItemA[a]) && gItemA[a] != kindJoker) continue;
        if (done.count(a)) continue;
        std::vector<int> group = group_of(view, a);
        done.insert(group.begin(), group.end());
        if (group.size() < 3) continue;
        Move m = view.rate({centre(a)}, group);
        found.push_back({std::move(m), std::move(group), {}});
    }
    return found;
}

// The chain of a's colour (jokers and bombs fit in) from a that is worth most,
// within a budget: the longest one where every item counts the same, but an
// item the goals or the moss ask for counts more.
struct ChainSearch {
    const BoardView& view;
    const std::map<int, int>& worth; // by slot, blockers left out
    int kind = 0;
    int budget = kChainBudget;
    std::vector<int> path, best;
    int pathWorth = 0, bestWorth = 0;

    void walk(int s) {
        path.push_back(s);
        pathWorth += worth.at(s);
        if (pathWorth > bestWorth || (pathWorth == bestWorth && path.size() > best.size())) {
            best = path;
            bestWorth = pathWorth;
        }
        for (const Place& n : BoardView::around(gItemX[s], gItemY[s])) {
            if (--budget <= 0) break;
            const int b = view.slot(n.first, n.second);
            if (b == 0 || worth.count(b) == 0) continue;
            if (gItemA[b] != kind && gItemA[b] != kindJoker && gItemA[b] != kindBomb) continue;
            if (std::find(path.begin(), path.end(), b) != path.end()) continue;
            walk(b);
        }
        pathWorth -= worth.at(s);
        path.pop_back();
    }
};

std::vector<Candidate> chains(const BoardView& view) {
    std::map<int, int> worth;
    for (const auto& [place, s] : view.at) {
        const int kind = gItemA[s];
        if (!colour(kind) && kind != kindJoker && kind != kindBomb) continue;
        std::set<int> none;
        // A bomb in a chain goes off with it: its blast counts.
        worth[s] =
            kind == kindBomb ? view.blast_worth(place.first, place.second, s) : view.worth(s, none);
    }
    std::vector<Candidate> found;
    for (const auto& [place, a] : view.at) {
        if (!colour(gItemA[a])) continue;
        ChainSearch search{view, worth, gItemA[a], kChainBudget, {}, {}, 0, 0};
        search.walk(a);
        if (search.best.size() < 3) continue;
        std::vector<Point> points;
        for (int s : search.best)
            points.push_back(centre(s));
        Move m = view.rate(std::move(points), search.best);
        found.push_back({std::move(m), std::move(search.best), {}});
    }
    return found;
}

// With only moss left and no move that takes it: the move after which a
// next one most likely reaches a moss cell; where none does, the one after
// which two more most likely do, and among equals the one that changes
// most of the items in line with the moss.
Move endgame_move(const BoardView& view, std::vector<Candidate>& found, bool standsStill) {
    const Kinds board = view.kinds();
    uint32_t seed = 2166136261u;
    for (const auto& [place, kind] : board)
        seed =
            (seed ^ static_cast<uint32_t>(place.first * 31 + place.second * 7 + kind)) * 16777619u;
    MossOutlook outlook(view.cells, view.moss, view.gameType, board, seed);
    std::vector<KindsMove> moves;
    std::vector<int> changed;
    double bestChance = 0;
    std::vector<double> chance;
    for (const Candidate& c : found) {
        KindsMove km{c.exchanged, {}};
        for (int s : c.slots)
            km.cleared.insert({gItemX[s], gItemY[s]});
        changed.push_back(outlook.neighbours_changed(km));
        chance.push_back(outlook.next_move_chance(km, kEndgameSamples));
        bestChance = std::max(bestChance, chance.back());
        moves.push_back(std::move(km));
    }
    if (bestChance == 0) {
        // One move ahead is not enough: the moves that change the moss's
        // neighbours most, looked at two moves ahead.
        std::vector<std::size_t> order(found.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return changed[x] > changed[y]; });
        if (order.size() > kEndgameDeepMoves) order.resize(kEndgameDeepMoves);
        for (std::size_t i : order)
            chance[i] =
                kEndgameDeepWeight * outlook.second_move_chance(moves[i], kEndgameDeepSamples);
    }
    // Where no chain or group changes anything around moss that has stood
    // still a while, the moves are used up: a board without a move gets a
    // bomb from the game, and that bomb may change the still part. (Played
    // so in swap mode, the stale levels lost more games than they gained.)
    const bool useUp = standsStill && view.gameType != 3 && bestChance == 0 &&
                       *std::max_element(changed.begin(), changed.end()) == 0;
    std::size_t best = 0;
    double bestScore = -1e18;
    for (std::size_t i = 0; i < found.size(); ++i) {
        double score = kEndgameChanceWorth * chance[i] + kEndgameNeighbourWorth * changed[i] +
                       static_cast<double>(found[i].slots.size());
        if (useUp) score = -outlook.moves_left_after(moves[i], kEndgameUseUpSamples);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    Move m = found[best].move;
    m.value = std::max(1, static_cast<int>(bestScore) + kEndgameFloor);
    return m;
}

// Every bomb as a click that takes what its blast reaches.
std::vector<Candidate> bomb_clicks(const BoardView& view) {
    std::vector<Candidate> found;
    for (const auto& [place, b] : view.at) {
        if (gItemA[b] != kindBomb) continue;
        std::vector<int> slots{b};
        for (const auto& [q, s] : view.at) {
            const int dx = q.first - place.first, dy = q.second - place.second;
            if (s != b && gItemA[s] != kindKaefer && dx * dx + dy * dy < kBlastReach * kBlastReach)
                slots.push_back(s);
        }
        found.push_back({Move{{centre(b)}, 1, 0}, std::move(slots), {}});
    }
    return found;
}

Move best_bomb_click(const BoardView& view) {
    Move best;
    for (const auto& [place, b] : view.at) {
        if (gItemA[b] != kindBomb) continue;
        // Any bomb is worth a click when nothing else is left to do.
        int wanted = 0;
        const int v = 1 + view.blast_worth(place.first, place.second, b, &wanted);
        if (v > best.value) best = Move{{centre(b)}, v, wanted};
    }
    return best;
}

} // namespace

bool board_is_still() {
    for (int s = 1; s <= kTableSlots; ++s) {
        const int kind = gItemA[s];
        if (kind < 1 || kind > 998 || blocker(kind)) continue;
        if (gItemCell[s] <= 0 || gItemFalling[s] != 0) return false;
    }
    return true;
}

Move best_move(int gameType, int level, bool mossStandsStill) {
    const BoardView view(level, gameType, false);
    std::vector<Candidate> found = gameType == 1   ? chains(view)
                                   : gameType == 2 ? groups(view)
                                                   : swaps(view);
    Move move;
    for (const Candidate& c : found)
        if (c.move.value > move.value) move = c.move;
    const Move bomb = best_bomb_click(view);
    if (bomb.value >= move.value) move = bomb;
    if (view.onlyMoss && move.wanted == 0 && !found.empty()) {
        for (Candidate& c : bomb_clicks(view))
            found.push_back(std::move(c));
        return endgame_move(view, found, mossStandsStill);
    }
    return move;
}

Move best_bomb_place(int level, bool held) {
    const BoardView view(level, 0, held);
    Move best;
    for (const auto& [place, s] : view.at) {
        if (!powerup_item_takes_bomb(s)) continue;
        int wanted = 0;
        const int v = 1 + view.blast_worth(place.first, place.second, s, &wanted);
        if (v > best.value) best = Move{{centre(s)}, v, wanted};
    }
    return best;
}

} // namespace player
