// When the player uses a charged power-up, as a person who knows them would:
// the moss shots kept until their volley reaches the moss left, or until the
// moss is all the level waits for and has stood out of reach a while; the
// bomb placer aimed where its blast takes moss or items the goals ask for,
// and at the end on the last moss cells; the recolouring wave and the
// fireball when the board offers nothing better, and at the end to change
// the items around moss no move reaches. On a level with moss the bomb
// placer, the wave and the fireball are kept for its end.
#pragma once

namespace player {

// Holders of the power-up panel, left to right.
constexpr int kBombPlacer = 1;
constexpr int kWave = 2;
constexpr int kMossShots = 3;
constexpr int kFireball = 4;

// The moss shots hit every moss cell only while fewer cells than this are
// left; with more they hit about half.
constexpr int kMossShotsHitAll = 8;

// Seconds of game clock without a moss cell cleared after which the moss
// left counts as out of reach.
constexpr int kMossStandsStill = 8;

// What the player sees when it is about to move.
struct PanelView {
    // Holder k is full and idle.
    bool charged[5] = {};
    int mossLeft = 0;
    // Game-clock seconds since a moss cell was last cleared (or since the
    // level started).
    int secondsSinceMoss = 0;
    // A colour goal still asks for items.
    bool colourGoalsOpen = true;
    // Worth of the best move on the board (0: none), and the moss, goal
    // items and blockers it takes.
    int bestMove = 0;
    int moveWanted = 0;
    // Worth of the best blast the bomb placer could make, and the moss,
    // goal items and blockers that blast would take.
    int bestBlast = 0;
    int blastWanted = 0;
};

// The holder to use now, or 0 to make the best move instead.
int powerup_to_use(const PanelView& view);

} // namespace player
