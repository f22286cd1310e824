// The game frame: the level clock, the board's fade, the milestones of a
// level start and the sounds the board leaves pending.
#include "app/main_loop.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "tests/match3/board_fixture.h"

namespace {

// Each test runs on the game screen with a 1024x768 display. Kind 1 has an open goal of 50 in
// every goal set.
class FrameTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        openDisplay(1024, 768, 0, 60, 0);
        gScreen = kScreenGame;
        gLevelClockSeen = 0;
        // A goal that is still open, so no level counts as won at once.
        for (auto& goals : player().itemsToDestroyData)
            goals[1] = 50;
    }
    // Enters the game screen on `level` with a column of three cells.
    void enter(int level, int gameType = 3) {
        write_level(level, LevelGrid().column(8, 4, 6));
        player().Level = level;
        player().gtGameType = gameType;
        // The level file is written first, because preparing the screen loads it from disk.
        screenGamePrepare();
    }
    // Each frame advances gFrameCount before it runs the game screen once.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++gFrameCount;
            screenGameShow();
        }
    }
};

// Preparing the screen clears popups and pause (pause becomes -1) and zeroes the shown power-up 2
// but keeps its target of 120. It also sets the holder and shine start positions and loads the
// level picture.
TEST_F(FrameTest, PrepareLoadsTheLevelAndResetsTheScreen) {
    player().pu[2] = 10000;
    player().pusoll[2] = 120;
    gRunPopup = 16;
    gStatePopup = 298;
    gPauseState = 1;
    enter(4);
    EXPECT_EQ(gScreen, kScreenGame);
    EXPECT_EQ(cells_used(), 3);
    EXPECT_EQ(gLevelTick, 0);
    EXPECT_EQ(player().pu[2], 0);
    EXPECT_EQ(player().pusoll[2], 120);
    EXPECT_EQ(gPuY[3], 838.0f);
    EXPECT_EQ(gMossShine, -496);
    EXPECT_EQ(gRunPopup, 0);
    EXPECT_EQ(gStatePopup, 0);
    EXPECT_EQ(gPauseState, -1);
    EXPECT_EQ(imgLevel.isLoaded, 1);
}

// The tick stops while a popup runs or the game is paused, and gUiLayer reads 2 during the popup.
// Once both are cleared and pause is -1, the next frame adds one tick and gUiLayer returns to 1.
TEST_F(FrameTest, LevelTickStandsStillWhileADialogRunsOrPaused) {
    enter(4);
    frames(10);
    EXPECT_EQ(gLevelTick, 10);
    gRunPopup = 8;
    gStatePopup = 298;
    screenGameShow();
    EXPECT_EQ(gLevelTick, 10);
    EXPECT_EQ(gUiLayer, 2);
    gRunPopup = 0;
    gStatePopup = 0;
    gPauseState = 1;
    screenGameShow();
    EXPECT_EQ(gLevelTick, 10);
    gPauseState = -1;
    screenGameShow();
    EXPECT_EQ(gLevelTick, 11);
    EXPECT_EQ(gUiLayer, 1);
}

// A frame without a click keeps the pause. The first click ends the pause and the resume flag but
// leaves gMouseHit1 set.
TEST_F(FrameTest, FirstClickEndsThePauseAndTheResume) {
    enter(4);
    gPauseState = 1;
    player().isResume = 1;
    screenGameShow();
    EXPECT_EQ(gPauseState, 1);
    gMouseHit1 = 1;
    screenGameShow();
    EXPECT_EQ(gPauseState, -1);
    EXPECT_EQ(player().isResume, 0);
    EXPECT_EQ(gMouseHit1, 1);
}

TEST_F(FrameTest, BoardFadesInOverTicks53To92) {
    enter(4);
    // Alpha is 0 up to tick 52 and then rises 1/40 a tick: (53 - 52) / 40 = 0.025, (72 - 52) / 40
    // = 0.5, (92 - 52) / 40 = 1.0.
    const std::pair<int, float> ramp[] = {{1, 0.0f},  {52, 0.0f}, {53, 0.025f},
                                          {72, 0.5f}, {92, 1.0f}, {120, 1.0f}};
    for (auto [tick, alpha] : ramp) {
        while (gLevelTick < tick) // tick 35 jumps to 36
            frames(1);
        EXPECT_NEAR(gBoardAlpha, alpha, 1e-5) << "tick " << tick;
    }
    // With gLevelDone at 40, one frame brings the alpha back down to 0.5.
    gLevelDone = 40;
    screenGameShow();
    EXPECT_NEAR(gBoardAlpha, 0.5f, 1e-5);
}

// With a resume level of 8 the same 1/40 ramp starts at tick 1: 20 frames give 0.5 and 40 give
// 1.0.
TEST_F(FrameTest, AResumedProfileBeyondLevel7FadesInFromTick1) {
    player().resumeLevel = 8;
    enter(4);
    frames(20);
    EXPECT_NEAR(gBoardAlpha, 0.5f, 1e-5);
    frames(20);
    EXPECT_NEAR(gBoardAlpha, 1.0f, 1e-5);
}

struct HelpCase {
    int level;
    // The help page expected to open, or 0 when the level has none.
    int page; // 0: no help
};

class HelpTest : public FrameTest, public ::testing::WithParamInterface<HelpCase> {};

// After 35 frames the tick reads 36. On a help level the help popup (state 447) opens with that
// level's page, after which the tick holds at 36 and the board alpha stays 0. On other levels
// gHelpPage keeps its 99 and the tick moves on to 37.
TEST_P(HelpTest, HelpOpensAtTick35OnItsLevels) {
    gHelpPage = 99;
    enter(GetParam().level);
    frames(34);
    EXPECT_EQ(gStatePopup, 0);
    frames(1);
    EXPECT_EQ(gLevelTick, 36);
    if (GetParam().page == 0) {
        EXPECT_EQ(gHelpPage, 99);
        EXPECT_EQ(gStatePopup, 0);
        frames(1);
        EXPECT_EQ(gLevelTick, 37);
    } else {
        EXPECT_EQ(gHelpPage, GetParam().page);
        EXPECT_EQ(gStatePopup, 447);
        EXPECT_GT(gRunPopup, 0);
        frames(5);
        EXPECT_EQ(gLevelTick, 36);
        EXPECT_EQ(gBoardAlpha, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HelpTest,
                         ::testing::Values(HelpCase{1, 1}, HelpCase{2, 3}, HelpCase{3, 4},
                                           HelpCase{7, 5}, HelpCase{4, 0}, HelpCase{17, 0}));

class StartRowsFrameTest : public FrameTest {
  protected:
    // Makes the column of three one line of kind 3.
    static std::vector<int> make_line() {
        std::vector<int> slots;
        for (int r = 4; r <= 6; ++r) {
            // The three cells sit at placeX(8) = 368 and placeY(4..6) = 172, 220 and 268, each
            // holding exactly one item.
            slots.push_back(items_at(placeX(8), placeY(r)).at(0));
            gItemA[slots.back()] = 3;
        }
        return slots;
    }
};

TEST_F(StartRowsFrameTest, SwapModeBreaksStartLinesAtTick5) {
    // In game type 3, the fifth frame changes the middle item's kind and leaves both ends at kind
    // 3.
    enter(4, 3);
    const std::vector<int> line = make_line();
    frames(4);
    EXPECT_EQ(gItemA[line[1]], 3);
    frames(1);
    EXPECT_EQ(gItemA[line[0]], 3);
    EXPECT_NE(gItemA[line[1]], 3);
    EXPECT_EQ(gItemA[line[2]], 3);
}

TEST_F(StartRowsFrameTest, ChainAndGroupModeKeepThem) {
    for (int type : {1, 2}) {
        // Each enter reloads the level, so each game type starts from a fresh column.
        enter(4, type);
        const std::vector<int> line = make_line();
        frames(5);
        player().gtGameType = 3; // switching later runs no clean-up either
        frames(10);
        for (int s : line)
            EXPECT_EQ(gItemA[s], 3) << "game type " << type;
    }
}

// Sounds pending when a frame starts are reset to -1 without being played, including the door
// sound.
TEST_F(FrameTest, PendingSoundsOfEarlierFramesAreDropped) {
    install_sounds({16, 17});
    enter(4);
    gSndStoneX = 300;
    gSndMossX = 400;
    screenGameShow();
    EXPECT_EQ(gSndStoneX, -1);
    EXPECT_EQ(gSndMossX, -1);
    EXPECT_EQ(gSndDoorX, -1);
    EXPECT_TRUE(sounds_played().empty());
}

TEST_F(FrameTest, PendingStoneAndMossSoundsPlayOnceButNoDoorSound) {
    install_sounds({16, 17});
    gSndStoneX = 300;
    gSndMossX = 700;
    gSndDoorX = 500;
    // Stone (16) and moss (17) play, but the door at 500 plays nothing. Pan is (x - 512) *
    // 0.00085, so 300 gives about -0.180 and 700 about 0.160.
    play_pending_board_sounds();
    play_pending_board_sounds(); // at most once per number and frame
    // Each sound starts on a channel of its own, then gets its pan.
    std::vector<std::pair<std::string, double>> played;
    std::map<int, size_t> byChannel;
    // Each play line records its channel, and a later pan line on that channel attaches its pan to
    // that sound.
    for (const AudioLine& a : audio_lines()) {
        if (a.op == "play") {
            byChannel[a.channel] = played.size();
            played.emplace_back(a.clip.substr(a.clip.rfind('/') + 1), 0.0);
        } else if (a.op == "pan" && byChannel.count(a.channel)) {
            played[byChannel[a.channel]].second = a.pan;
        }
    }
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].first, "16.wav");
    EXPECT_NEAR(played[0].second, (300 - 512) * 0.00085, 1e-4);
    EXPECT_EQ(played[1].first, "17.wav");
    EXPECT_NEAR(played[1].second, (700 - 512) * 0.00085, 1e-4);
}

// A long wait between ticks still adds just one second. A second call on the same tick adds
// nothing, and once gLevelDone is set nothing is added.
TEST_F(FrameTest, PlayClockAddsOneSecondPerNewTickOnly) {
    gTimerLevel = createTickTimer(1);
    enter(4);
    gLevelClockSeen = timerTickCount(gTimerLevel);
    const int before = player().time;
    backend->waitUntilMs(backend->nowMs() + 600000); // a ten-minute pause
    count_playtime();
    count_playtime();
    EXPECT_EQ(player().time, before + 1);
    backend->waitUntilMs(backend->nowMs() + 1000);
    gLevelDone = 5;
    count_playtime();
    EXPECT_EQ(player().time, before + 1);
    gTimerLevel = nullptr;
}

// The clock stays off through tick 150, so a new second at each of ticks 151 to 200 gives exactly
// 50.
TEST_F(FrameTest, PlayClockRunsOnlyAfterTick150) {
    gTimerLevel = createTickTimer(1);
    enter(4);
    while (gLevelTick < 200) {
        backend->waitUntilMs(backend->nowMs() + 1000);
        ++gFrameCount;
        screenGameShow();
    }
    // Ticks 151 to 200 each saw a new second.
    EXPECT_EQ(player().time, 50);
    gTimerLevel = nullptr;
}

} // namespace
