#include "tools/player/level_player.h"

#include "app/config.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/menu_pictures.h"
#include "app/player_slots.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/screens.h"
#include "app/spieler.h"
#include "app/system_services.h"
#include "match3/board.h"
#include "match3/board_check.h"
#include "match3/board_drawing.h"
#include "match3/board_player.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/grumbo.h"
#include "match3/move_search.h"
#include "match3/powerups.h"
#include "match3/swap_input.h"
#include "platform/core/backend.h"
#include "platform/display.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/render2d.h"
#include "platform/timer.h"
#include "tools/player/move_choice.h"
#include "tools/player/powerup_choice.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

namespace player {

namespace {

constexpr int kVkEscape = 27;
constexpr int kFull = 10000;
constexpr int kFramesPerSecond = 40;
// Game-clock seconds of moss standing still, with only moss left, after
// which the player uses up the moves elsewhere for the game's rescue bomb.
constexpr int kUseUpMovesAfter = 20;

std::unique_ptr<HeadlessBackend> gPlayerBackend;

// One frame of the player's hand: where the mouse goes and what the left
// button does.
struct Hand {
    enum Button { Keep, Down, Up } button = Keep;
    Point at;
};

bool colour_goals_open(int level) {
    TSpieler& p = board_player();
    for (int k = 1; k <= 5; ++k)
        if (p.getItemsLeftToDestroy(level, k) > 0) return true;
    return false;
}

// The last action that changed the board, and its game-clock second.
struct LastAction {
    int action = kNoAction;
    int second = 0;

    void note(int a) {
        action = a;
        second = board_player().time;
    }
};

class Player {
  public:
    Player(const PlayOptions& o, LastAction& last) : options_(o), last_(last) {}

    // Feeds the input of the next frame; `result` counts the moves.
    void act(PlayResult& result) {
        if (gMossLeft != mossSeen_) {
            // The moss the board shows changed: a cell went (or the board
            // was just built).
            mossSeen_ = gMossLeft;
            mossSecond_ = board_player().time;
        }
        if (!hand_.empty()) {
            const Hand h = hand_.front();
            hand_.pop_front();
            input_feed::mouseMoved(h.at.x, h.at.y);
            if (h.button != Hand::Keep) input_feed::mouseButton(1, h.button == Hand::Down);
            return;
        }
        if (gRunPopup == kPopupOpen && gStatePopup == popupHelp) {
            // The help page the level opens: closed at once, as a player who
            // knows it would.
            input_feed::key(kVkEscape, true, false);
            input_feed::key(kVkEscape, false, false);
            return;
        }
        if (gPuState[kBombPlacer] == 1) {
            // The bomb placer waits for its item; the board stands still.
            if (++still_ < options_.thinkFrames) return;
            still_ = 0;
            const Move place = best_bomb_place(options_.level, true);
            if (place.value > 0) click(place.points[0]);
            return;
        }
        if (!ready()) {
            still_ = 0;
            return;
        }
        if (++still_ < options_.thinkFrames) return;
        still_ = 0;
        const Move move =
            best_move(options_.gameType, options_.level, secondsSinceMoss() >= kUseUpMovesAfter);
        if (const int k = powerup_to_use(panel_view(move))) {
            click({static_cast<int>(gPuX[k]), static_cast<int>(gPuY[k])});
            last_.note(kPowerUp + k);
            ++result.moves;
            result.powerups.push_back(
                {k, board_player().time, gMossLeft, colour_goals_open(options_.level)});
            return;
        }
        if (move.value <= 0) return; // the game's rescue bomb comes when idle
        ++result.moves;
        last_.note(move.points.size() == 1 ? kBombClick : options_.gameType);
        if (move.points.size() == 1) {
            click(move.points[0]);
        } else if (options_.gameType == kSwap) {
            click(move.points[0]);
            click(move.points[1]);
        } else {
            hand_.push_back({Hand::Down, move.points[0]});
            for (std::size_t i = 1; i < move.points.size(); ++i)
                hand_.push_back({Hand::Keep, move.points[i]});
            hand_.push_back({Hand::Up, move.points.back()});
        }
    }

  private:
    // The board takes input and nothing on it moves.
    static bool ready() {
        return gLevelTick > 150 && gLevelDone == 0 && gRunPopup == 0 && gPauseState == -1 &&
               gPuBusy == 0 && gPuWave == 0 && gSwapStep == 0 && gChainCount == 0 &&
               board_is_still();
    }

    void click(Point p) {
        hand_.push_back({Hand::Down, p});
        hand_.push_back({Hand::Up, p});
    }

    // Game-clock seconds since the moss the board shows last changed.
    int secondsSinceMoss() const { return board_player().time - mossSecond_; }

    // The panel and the board as the player weighs a power-up against `move`.
    PanelView panel_view(const Move& move) const {
        TSpieler& p = board_player();
        PanelView v;
        for (int k = 1; k <= 4; ++k)
            v.charged[k] = gPuEnabled[k] == 1 && p.pu[k] >= kFull && gPuState[k] == 0;
        v.mossLeft = gMossLeft;
        v.secondsSinceMoss = secondsSinceMoss();
        v.colourGoalsOpen = colour_goals_open(options_.level);
        v.bestMove = move.value;
        v.moveWanted = move.wanted;
        if (v.charged[kBombPlacer]) {
            const Move blast = best_bomb_place(options_.level, false);
            v.bestBlast = blast.value;
            v.blastWanted = blast.wanted;
        }
        return v;
    }

    PlayOptions options_;
    LastAction& last_;
    std::deque<Hand> hand_;
    int still_ = 0;
    // The moss count the board showed last, and the game-clock second it
    // began to show it.
    int mossSeen_ = -1;
    int mossSecond_ = 0;
};

// Notes the second at which each goal and the moss were first done.
void note_goals_met(int level, PlayResult& result) {
    TSpieler& p = board_player();
    if (result.metAt[0] < 0 && gLevelTick > 150 && gMossLeft <= 0) result.metAt[0] = p.time;
    for (int k = 1; k <= 5; ++k)
        if (result.metAt[k] < 0 && p.getItemsLeftToDestroy(level, k) <= 0) result.metAt[k] = p.time;
}

// Notes the board's moss cells, once the level has built its board.
void note_moss_cells(PlayResult& result) {
    for (int c = 1; c <= kCellSlots; ++c)
        if (gCellUsed[c] == 1 && gCellMoss[c] == 1)
            result.moss.push_back({(gCellY[c] + 20) / 48, (gCellX[c] + 16) / 48, -1, -1});
}

// Notes the frame and second at which each moss cell lost its moss.
void note_moss_cleared(PlayResult& result, const std::vector<int>& cellOf) {
    for (std::size_t i = 0; i < result.moss.size(); ++i) {
        MossCell& m = result.moss[i];
        if (m.frame < 0 && gCellMoss[cellOf[i]] != 1) {
            m.frame = result.frames;
            m.second = board_player().time;
        }
    }
}

// Notes what the game did to the board by itself in the last frame.
class GameActions {
  public:
    void watch(LastAction& last) {
        int fireballs = 0;
        for (int s = 1; s <= kPartLimit; ++s)
            fireballs += gPartType[s] == 13205;
        if (fireballs < fireballs_) last.note(kFireballHit);
        if (gPuState[1] >= 2 && bombPlacer_ == 1) last.note(kBombPlaced);
        if (gRescueBombPlaced == 1 && rescueBomb_ == 0) last.note(kRescueBomb);
        if (gGrumbo.isHit == 1 && creatureHit_ == 0) last.note(kCreatureHit);
        fireballs_ = fireballs;
        bombPlacer_ = gPuState[1];
        rescueBomb_ = gRescueBombPlaced;
        creatureHit_ = gGrumbo.isHit;
    }

  private:
    int fireballs_ = 0, bombPlacer_ = 0, rescueBomb_ = 0, creatureHit_ = 0;
};

// Checks the board in every settled frame and notes each fault once, in the
// first settled frame that shows it.
class FaultWatch {
  public:
    void check(const LastAction& last, PlayResult& result) {
        if (!Match3_BoardHasSettled()) return;
        std::set<std::tuple<int, int, int>> now;
        for (const BoardFault& f : Match3_BoardFaults()) {
            const int kind = static_cast<int>(f.kind);
            // Rows from the place's centre, rounded down: a row above the
            // board is 1 or less.
            const int row = (f.y + 20 + 48 * 4) / 48 - 4, col = (f.x + 16) / 48;
            now.insert({kind, row, col});
            if (seen_.count({kind, row, col}) == 1) continue;
            result.violations.push_back(
                {kind, row, col, result.frames, board_player().time, last.action, last.second});
        }
        seen_ = std::move(now);
    }

  private:
    std::set<std::tuple<int, int, int>> seen_;
};

// One frame of the main loop.
void run_one_frame() {
    clearBackBuffer();
    poll_input();
    run_frame();
    presentFrame(1);
    waitTimerTick(gTimerFrame);
}

} // namespace

bool prepare_game(const std::string& gameDir, const std::string& outDir, std::string& error) {
    HeadlessOptions options;
    options.dataDir = gameDir;
    options.outDir = outDir;
    options.render = RenderMode::None;
    try {
        gPlayerBackend = std::make_unique<HeadlessBackend>(options, std::vector<ScriptCommand>{});
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    gBackend = gPlayerBackend.get();
    std::filesystem::current_path(gameDir);

    create_program_state();
    gTimerFrame = createTickTimer(kFramesPerSecond);
    gTimerLevel = createTickTimer(1);
    gTimerFps = createTickTimer(1);
    gSaveDir = fromUtf8(gPlayerBackend->outDir()) + u"\\";
    gConfig.setUrl(gSaveDir + u"settings.txt");
    gPlayers[1] = std::make_unique<TSpieler>();
    gPlayers[1]->setUrl(gSaveDir + u"players1.psv");
    gTexts.loadFromDisk(u"data/texts/codetexts.txt", u"=");
    load_fonts();
    openDisplay(1024, 768, 0, 60, 0);
    init_graphics();
    menustuff_load();
    gamestuff_load_match3();
    gamestuff_load();
    loadEffectImages();
    gFpsLastTick = timerTickCount(gTimerFps);
    gMouseEnabled = 1;
    return true;
}

void close_game() {
    gPlayerBackend.reset();
}

PlayResult play_level(const PlayOptions& options) {
    gCurPl = 1;
    TSpieler& p = *gPlayers[1];
    p.Erase();
    p.Level = options.level;
    p.StoryLevel = options.level;
    p.gtGameType = options.gameType;
    p.loadAllItemsToDestroyFromDisk(u"data/levels/zblvl000.lvl");

    input_feed::resetAll();
    gPauseState = -1;
    gRunPopup = gStatePopup = 0;
    // The seed also sets the start within the cycle of the left-out colour.
    gFrameCount = static_cast<int>(options.seed % 1000) * 7;
    seedRandom(options.seed);
    // The game clock's seconds and the frame-rate count start with the
    // level, at the rate it runs at, so a game plays alike whatever the
    // process played before it (below 28 frames a second a dialog would
    // open at once).
    gTimerLevel = createTickTimer(1);
    gLevelClockSeen = timerTickCount(gTimerLevel);
    gTimerFps = createTickTimer(1);
    gFpsLastTick = timerTickCount(gTimerFps);
    gFpsFrames = 0;
    gFps = kFramesPerSecond;
    screenGamePrepare();

    LastAction last;
    Player hand(options, last);
    GameActions gameActions;
    FaultWatch faults;
    PlayResult result;
    note_moss_cells(result);
    std::vector<int> cellOf;
    for (int c = 1; c <= kCellSlots; ++c)
        if (gCellUsed[c] == 1 && gCellMoss[c] == 1) cellOf.push_back(c);
    // Frames are bounded too, for a level whose clock stands still.
    const int frameBound = 2 * options.limitSeconds * kFramesPerSecond + 2000;
    while (result.frames < frameBound) {
        hand.act(result);
        run_one_frame();
        ++result.frames;
        gameActions.watch(last);
        faults.check(last, result);
        if (gLevelDone < 0) {
            // Won and closed in one frame: a click of the move that won it
            // fell on the win screen's OK, which took it at once; the clock
            // and goals are the next level's by now.
            result.won = true;
            break;
        }
        result.seconds = p.time;
        note_goals_met(options.level, result);
        note_moss_cleared(result, cellOf);
        if (gLevelDone > 0) {
            result.won = true;
            break;
        }
        if (p.time >= options.limitSeconds) break;
    }
    if (result.won) return result;
    for (int k = 1; k <= 5; ++k)
        result.itemsLeft[k] = p.getItemsLeftToDestroy(options.level, k);
    result.mossLeft = gMossLeft;
    return result;
}

const char* board_action_name(int action) {
    switch (action) {
    case kSwapMove:
        return "swap";
    case kChainMove:
        return "chain";
    case kGroupMove:
        return "group";
    case kBombClick:
        return "bomb click";
    case kPowerUp + 1:
        return "bomb placer";
    case kPowerUp + 2:
        return "wave";
    case kPowerUp + 3:
        return "moss shots";
    case kPowerUp + 4:
        return "fireball";
    case kBombPlaced:
        return "bomb placed";
    case kFireballHit:
        return "fireball hit";
    case kRescueBomb:
        return "rescue bomb";
    case kCreatureHit:
        return "creature hit";
    default:
        return "none";
    }
}

const MossCell* moss_waited_for(const PlayResult& result) {
    if (moss_wait_seconds(result) <= 0 && result.won) return nullptr;
    const MossCell* last = nullptr;
    for (const MossCell& m : result.moss) {
        if (m.frame < 0) return &m;
        if (last == nullptr || m.frame > last->frame) last = &m;
    }
    return result.won ? last : nullptr;
}

int moss_wait_seconds(const PlayResult& result) {
    int goals = 0;
    for (int k = 1; k <= 5; ++k) {
        if (result.metAt[k] < 0) return 0; // a colour goal was open to the end
        goals = std::max(goals, result.metAt[k]);
    }
    const int moss = result.metAt[0] >= 0 ? result.metAt[0] : result.seconds;
    return std::max(0, moss - goals);
}

} // namespace player
