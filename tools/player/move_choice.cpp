#include "tools/player/move_choice.h"

#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/powerups.h"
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
        if (moss.count({gItemX[s], gItemY[s]}) == 1) v += kWorthMoss;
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
    // The moss cells left after removing `slots` that a next move reaches.
    int moss_in_reach_after(const std::vector<int>& slots,
                            const std::map<Place, int>& exchanged) const {
        Kinds board;
        for (const auto& [place, s] : at)
            board[place] = gItemA[s];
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

Move best_swap(const BoardView& view) {
    Move best;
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
            Move m = view.rate({centre(a), centre(b)}, {marked.begin(), marked.end()}, kinds);
            if (m.value > best.value) best = std::move(m);
        }
    }
    return best;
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

Move best_group(const BoardView& view) {
    Move best;
    std::set<int> done;
    for (const auto& [place, a] : view.at) {
        if (!colour(gItemA[a]) && gItemA[a] != kindJoker) continue;
        if (done.count(a)) continue;
        const std::vector<int> group = group_of(view, a);
        done.insert(group.begin(), group.end());
        if (group.size() < 3) continue;
        Move m = view.rate({centre(a)}, group);
        if (m.value > best.value) best = std::move(m);
    }
    return best;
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

Move best_chain(const BoardView& view) {
    std::map<int, int> worth;
    for (const auto& [place, s] : view.at) {
        const int kind = gItemA[s];
        if (!colour(kind) && kind != kindJoker && kind != kindBomb) continue;
        std::set<int> none;
        // A bomb in a chain goes off with it: its blast counts.
        worth[s] = kind == kindBomb ? view.blast_worth(place.first, place.second, s)
                                    : view.worth(s, none);
    }
    Move best;
    for (const auto& [place, a] : view.at) {
        if (!colour(gItemA[a])) continue;
        ChainSearch search{view, worth, gItemA[a], kChainBudget, {}, {}, 0, 0};
        search.walk(a);
        if (search.best.size() < 3) continue;
        std::vector<Point> points;
        for (int s : search.best)
            points.push_back(centre(s));
        Move m = view.rate(std::move(points), search.best);
        if (m.value > best.value) best = std::move(m);
    }
    return best;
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

Move best_move(int gameType, int level) {
    const BoardView view(level, gameType, false);
    Move move = gameType == 1   ? best_chain(view)
                : gameType == 2 ? best_group(view)
                                : best_swap(view);
    const Move bomb = best_bomb_click(view);
    return bomb.value >= move.value ? bomb : move;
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
