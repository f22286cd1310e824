#include "tools/player/powerup_choice.h"

namespace player {

int powerup_to_use(const PanelView& v) {
    const bool moss = v.mossLeft > 0;
    // Only moss is left, no move takes any and none has for a while.
    const bool onlyMoss = moss && !v.colourGoalsOpen;
    const bool outOfReach = onlyMoss && v.moveWanted == 0 && v.secondsSinceMoss >= kMossStandsStill;
    // The moss shots: once their volley hits every cell left, or once the
    // moss left is out of reach.
    if (v.charged[kMossShots] && moss && (v.mossLeft < kMossShotsHitAll || outOfReach))
        return kMossShots;
    if (onlyMoss) {
        // The end: the bomb placer where its blast takes the last cells, or
        // some of them when no move does; the wave and the fireball change
        // the items around moss that stands out of reach.
        if (v.charged[kBombPlacer] && v.blastWanted > 0 &&
            (v.blastWanted >= v.mossLeft || v.moveWanted == 0))
            return kBombPlacer;
        if (!outOfReach) return 0;
        if (v.charged[kWave]) return kWave;
        if (v.charged[kFireball]) return kFireball;
        return 0;
    }
    // Beetles are few: on a level with moss the other charges are kept for
    // its end.
    if (moss) return 0;
    // The bomb placer: where its blast takes what the level asks for and is
    // worth more than the best move.
    if (v.charged[kBombPlacer] && v.blastWanted > 0 && v.bestBlast > v.bestMove) return kBombPlacer;
    // The wave and the fireball: when no move takes anything the level asks
    // for.
    if (v.moveWanted == 0) {
        if (v.charged[kWave]) return kWave;
        if (v.charged[kFireball]) return kFireball;
    }
    return 0;
}

} // namespace player
