// The level player: plays a level of the built data set headless, in the
// game's own frame loop, with a simple player that looks at the board as it
// is drawn and answers with mouse input: the best-scoring move it sees, a
// bomb when its blast is worth more, a charged power-up when it helps most
// (the moss shots kept for the last moss).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace player {

constexpr int kChain = 1;
constexpr int kGroup = 2;
constexpr int kSwap = 3;

struct PlayOptions {
    int level = 1;
    uint32_t seed = 1;
    // Game type 1 chain, 2 group, 3 swap (a new player's).
    int gameType = kSwap;
    // Frames the player looks at a still board before it moves (40 a second).
    int thinkFrames = 40;
    // The game-clock seconds after which the level counts as not won.
    int limitSeconds = 15 * 60;
};

// A cell that had moss at the start, where the level source writes it (row
// 1-13 from the top, column 1-20), and when its moss went.
struct MossCell {
    int row = 0;
    int col = 0;
    // The frame and game-clock second of the clearing; -1 while it stays.
    int frame = -1;
    int second = -1;
};

// A power-up the player used: its holder (1 to 4), the game-clock second,
// the moss cells then left and whether a colour goal was then open.
struct PowerupUse {
    int holder = 0;
    int second = 0;
    int mossLeft = 0;
    bool colourGoalsOpen = false;
};

// What last changed the board before a fault was seen: a move of the
// player's, a power-up it used, or what the game did by itself.
enum BoardAction {
    kNoAction = 0,
    kSwapMove = 1,
    kChainMove = 2,
    kGroupMove = 3,
    kBombClick = 4,
    // kPowerUp + holder (1 to 4): the holder's click.
    kPowerUp = 4,
    kBombPlaced = 9,
    kFireballHit = 10,
    kRescueBomb = 11,
    kCreatureHit = 12,
};

// The name of a BoardAction as the player prints it.
const char* board_action_name(int action);

// A fault of the settled board (match3/board_check.h), noted in the first
// settled frame that shows it.
struct BoardViolation {
    // BoardFaultKind as a number: 0 an empty cell, 1 an item above a free
    // cell, 2 an item at rest on no cell.
    int kind = 0;
    // The place (row and column of the level source; row 1 and above lie
    // above the board) of the free cell or the item on no cell.
    int row = 0;
    int col = 0;
    int frame = 0;
    int second = 0;
    // The last board action before the fault and its game-clock second.
    int action = kNoAction;
    int actionSecond = 0;
};

struct PlayResult {
    bool won = false;
    // The level's play time on the game clock when the level was won, or
    // when the player gave up.
    int seconds = 0;
    int frames = 0;
    // Swaps, chains, groups, bomb clicks and power-up uses.
    int moves = 0;
    // At the end: the items of kinds 1 to 5 the goals still ask for, and the
    // moss cells left.
    int itemsLeft[6] = {};
    int mossLeft = 0;
    // The game-clock second at which the goal of kind 1 to 5 was met ([0]:
    // the last moss went); -1 while it is open.
    int metAt[6] = {-1, -1, -1, -1, -1, -1};
    // Every moss cell of the level, in the board's cell order.
    std::vector<MossCell> moss;
    std::vector<PowerupUse> powerups;
    std::vector<BoardViolation> violations;
};

// The moss cell whose clearing the game waited for: the one cleared last
// when the moss went after every colour goal was met, or the first one never
// cleared; nullptr when the moss was not what the level waited for.
const MossCell* moss_waited_for(const PlayResult& result);

// The seconds the game went on after the colour goals were met until the
// moss went (or until it ended); 0 when the moss went first.
int moss_wait_seconds(const PlayResult& result);

// Makes this process's game ready to play the levels of `gameDir` (the
// working folder holding data/): a headless back end writing its logs into
// `outDir`, the program state, the timers, the texts and the board's
// pictures. The working folder becomes `gameDir`. Call once; false, with
// `error` set, when the back end cannot be made.
bool prepare_game(const std::string& gameDir, const std::string& outDir, std::string& error);

// Closes the back end prepare_game made, before the program's own tables go
// at exit.
void close_game();

// Plays one level from its start with a fresh profile.
PlayResult play_level(const PlayOptions& options);

} // namespace player
