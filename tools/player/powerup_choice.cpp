#include "tools/player/powerup_choice.h"

namespace player {

int powerup_to_use(const PanelView& v) {
    const bool moss = v.mossLeft > 0;
    // The moss shots: once their volley hits every cell left, or once the
    // moss is all the level waits for and no move reaches it.
    if (v.charged[kMossShots] && moss &&
        (v.mossLeft < kMossShotsHitAll || (!v.colourGoalsOpen && v.moveWanted == 0)))
        return kMossShots;
    // Beetles are few: on a level with moss the other charges are kept for
    // its end, when the moss is all it waits for and no move reaches it.
    if (moss && (v.colourGoalsOpen || v.moveWanted > 0)) return 0;
    // The bomb placer: where its blast takes what the level asks for and is
    // worth more than the best move.
    if (v.charged[kBombPlacer] && v.blastWanted > 0 && v.bestBlast > v.bestMove)
        return kBombPlacer;
    // The wave and the fireball: when no move takes anything the level asks
    // for.
    if (v.moveWanted == 0) {
        if (v.charged[kWave]) return kWave;
        if (v.charged[kFireball]) return kFireball;
    }
    return 0;
}

} // namespace player
