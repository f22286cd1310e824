#include "tools/player/moss_drought.h"

#include <algorithm>

namespace player {

int moss_drought_seconds(const PlayResult& result) {
    std::vector<int> clearings;
    bool left = false;
    for (const MossCell& m : result.moss) {
        if (m.frame < 0)
            left = true;
        else
            clearings.push_back(m.second);
    }
    std::sort(clearings.begin(), clearings.end());
    int longest = 0;
    int from = 0;
    for (int at : clearings) {
        longest = std::max(longest, at - from);
        from = at;
    }
    // A cell never seen cleared in a won game went in the winning frame:
    // the stretch then runs to the game's end as well.
    if (left) longest = std::max(longest, result.seconds - from);
    return longest;
}

std::vector<const MossCell*> moss_cleared_last(const PlayResult& result) {
    std::vector<const MossCell*> cells;
    for (const MossCell& m : result.moss)
        if (m.frame < 0) cells.push_back(&m);
    if (!cells.empty()) return cells;
    int last = -1;
    for (const MossCell& m : result.moss)
        last = std::max(last, m.frame);
    for (const MossCell& m : result.moss)
        if (m.frame == last) cells.push_back(&m);
    return cells;
}

} // namespace player
