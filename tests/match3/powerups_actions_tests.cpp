// The four power-up actions on small boards: the bomb placer, the ray and the
// recolouring wave, the moss shots and the fireball, with its bounded target
// search.
#include "tests/match3/powerups_fixture.h"

#include <set>

namespace {

using ActionTest = PowerupFixture;

// Holder 1 aiming with the mouse on the item in slot 1 and a click.
void aim_and_click_slot_one() {
    // State 1 is the aiming state of holder 1.
    gPuState[1] = 1;
    gMouseX = gItemX[1];
    gMouseY = gItemY[1];
    gMouseHit1 = 1;
}

// Kinds 1 and 5, jokers and doors become bombs. Beetles, bombs, kind 14 and items on stone cells
// do not. On success the item flashes 9, the state moves to 3, the click is used up and sound 15
// plays. On failure aiming goes on and the click is left alone. gPuBusy is 1 either way.
TEST_F(ActionTest, BombPlacerTurnsOnlyEligibleItemsIntoBombs) {
    struct Case {
        int kind;
        bool stoneCell;
        bool becomesBomb;
    };
    const Case cases[] = {{1, false, true},           {5, false, true},
                          {kindJoker, false, true},   {kindDoor, false, true},
                          {kindKaefer, false, false}, {kindBomb, false, false},
                          {14, false, false},         {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.stoneCell);
        clear_board();
        put(1, 400, 300, c.kind);
        gCellStone[1] = c.stoneCell ? 1 : 0;
        aim_and_click_slot_one();
        frame();
        EXPECT_EQ(gItemA[1], c.becomesBomb ? kindBomb : c.kind);
        EXPECT_EQ(gCellFlash[1], c.becomesBomb ? 9 : 0);
        EXPECT_EQ(gPuState[1], c.becomesBomb ? 3 : 1);
        EXPECT_EQ(gMouseHit1, c.becomesBomb ? 0 : 1);
        EXPECT_EQ(sounds_this_frame(), c.becomesBomb ? std::vector<int>{15} : std::vector<int>{});
        EXPECT_EQ(gPuBusy, 1);
    }
}

// A door of height h gives back h − 1 cells: height 3 gives 2 and height 1 gives 0. A joker of
// height 3 gives none. The neighbour's column stays untouched.
TEST_F(ActionTest, BombPlacerOnADoorGivesBackTheCellsTheDoorCovered) {
    // A door covering its own cell and the two below it; a plain item beside.
    struct Case {
        int kind, height, newItems;
    };
    for (const Case& c : {Case{kindDoor, 3, 2}, Case{kindDoor, 1, 0}, Case{kindJoker, 3, 0}}) {
        SCOPED_TRACE(c.kind * 10 + c.height);
        clear_board();
        clearParticles();
        put(1, 400, 300, c.kind);
        gItemHeight[1] = c.height;
        gCellDoor[1] = c.kind == kindDoor ? 1 : 0;
        put(2, 448, 300, 2);
        aim_and_click_slot_one();
        frame();
        EXPECT_EQ(gItemA[1], kindBomb);
        EXPECT_EQ(gCellDoor[1], 0);
        EXPECT_EQ(items_at(400, -20).size(), static_cast<size_t>(c.newItems));
        EXPECT_TRUE(items_at(448, -20).empty());
        // Nothing else of the door's hit: no points, shards or sound of its own.
        EXPECT_EQ(player().LevelPoints, 0);
        EXPECT_TRUE(effects_of(1006, 1006).empty());
        EXPECT_EQ(sounds_this_frame(), std::vector<int>{15});
    }
}

// The state climbs by one each frame from 3. It reads 24 after 21 frames, and the next frame, the
// 22nd, clears both the state and the holder's values.
TEST_F(ActionTest, BombPlacerEndsEmptyTwentyTwoFramesAfterTheBomb) {
    put(1, 400, 300, 3);
    player().pu[1] = 10000;
    player().pusoll[1] = 120;
    aim_and_click_slot_one();
    frame();
    gMouseHit1 = 0;
    frames(21);
    EXPECT_EQ(gPuState[1], 24);
    frame();
    EXPECT_EQ(gPuState[1], 0);
    EXPECT_EQ(player().pu[1], 0);
    EXPECT_EQ(player().pusoll[1], 0);
    EXPECT_EQ(gItemA[1], kindBomb);
}

// Clicking the holder in state 1 or 10 disarms it, uses up the click and takes nothing from its
// fill.
TEST_F(ActionTest, ClickOnTheBombPlacerDisarmsItAndKeepsItFull) {
    for (int state : {1, 10}) {
        SCOPED_TRACE(state);
        gPuState[1] = state;
        player().pu[1] = 10000;
        gMouseX = 106;
        gMouseY = 701;
        gMouseHit1 = 1;
        frame();
        EXPECT_EQ(gPuState[1], 0);
        EXPECT_EQ(gMouseHit1, 0);
        EXPECT_GE(player().pu[1], 10000);
    }
}

// Sound 11 plays at frame 21 and the wave starts at frame 52 with radius 1. The holder is emptied,
// leaving one effect of kind 302, 60 big sparks and some kind-2 effects.
TEST_F(ActionTest, WaveRayPlaysItsSoundThenStartsTheWave) {
    player().pusoll[2] = 120;
    click_holder(2);
    frame();
    gMouseHit1 = 0;
    gMouseX = gMouseY = 0;
    int soundFrame = 0, waveFrame = 0;
    for (int n = 2; n <= 60 && waveFrame == 0; ++n) {
        frame();
        if (gSfxPlayed[11]) soundFrame = n;
        if (gPuWave > 0) waveFrame = n;
    }
    // Frames counted from the click's own frame as frame 1.
    EXPECT_EQ(soundFrame, 21);
    EXPECT_EQ(waveFrame, 52);
    EXPECT_EQ(gPuWave, 1);
    EXPECT_EQ(gPuState[2], 0);
    EXPECT_EQ(player().pu[2], 0);
    EXPECT_EQ(player().pusoll[2], 0);
    EXPECT_EQ(effects_of(302, 302).size(), 1u);
    EXPECT_EQ(effects_of(152, 152).size(), 60u);
    EXPECT_FALSE(effects_of(2, 2).empty());
}

// The item is 300 pixels from the wave's centre. It pulses when the radius reaches 256, 271 and
// 286, steps of 15, and ends as some kind from 1 to kindBomb. Each of the five spared kinds is
// left as it was, and three sparks appear.
TEST_F(ActionTest, WaveRecoloursItemsAsTheRingPassesThem) {
    // Slot 1 lies 300 pixels right of the centre; the others are never changed.
    put(1, 812, 384, 1);
    const int spared[] = {kindKaefer, kindStone, kindBomb, kindJoker, kindDoor};
    for (int i = 0; i < 5; ++i)
        put(2 + i, 812, 384, spared[i]);
    gPuWave = 1;
    std::vector<int> radii;
    while (gPuWave > 0) {
        const int radius = gPuWave;
        const size_t pulses = effects_of(1301, 1309).size();
        powerup_wave_spread();
        if (effects_of(1301, 1309).size() > pulses) radii.push_back(radius);
    }
    EXPECT_EQ(radii, (std::vector<int>{256, 271, 286}));
    EXPECT_GE(gItemA[1], 1);
    EXPECT_LE(gItemA[1], kindBomb);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gItemA[2 + i], spared[i]);
    EXPECT_EQ(effects_of(101, 109).size(), 3u);
}

// At 30 frames per second the pulse still comes but the sparks do not.
TEST_F(ActionTest, WaveSparksOnlyAboveThirtyFramesPerSecond) {
    gFps = 30;
    put(1, 812, 384, 1);
    gPuWave = 256;
    powerup_wave_spread();
    EXPECT_EQ(effects_of(101, 109).size(), 0u);
    EXPECT_EQ(effects_of(1301, 1309).size(), 1u);
}

// Cells sit at x = 48c − 16. After the click frame plus 117 frames the state is 119, and the next
// frame ends the action. Each of the seven moss cells is shot at, and column 9 never is.
TEST_F(ActionTest, MossShotsHitEveryCellOfASmallMossField) {
    // Seven moss cells in columns 2..8, one cell without moss in column 9.
    for (int c = 2; c <= 9; ++c) {
        put(c, 48 * c - 16, 300, 1);
        gCellMoss[c] = c <= 8 ? 1 : 0;
    }
    gMossLeft = 7;
    player().pusoll[3] = 120;
    click_holder(3);
    frame();
    gMouseHit1 = 0;
    frames(117);
    EXPECT_EQ(gPuState[3], 119);
    frame();
    EXPECT_EQ(gPuState[3], 0);
    EXPECT_EQ(gPuBusy, 0);
    EXPECT_EQ(player().pusoll[3], 0);
    std::set<int> targets;
    for (int s : effects_of(13003, 13003))
        targets.insert(gPartTarget[s]);
    EXPECT_EQ(targets, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

// 19 columns × 6 rows give 114 moss cells. The shot count must fall strictly between 30 and 84.
TEST_F(ActionTest, MossShotsHitAboutHalfOfALargeField) {
    int cells = 0;
    for (int c = 2; c <= 20; ++c)
        for (int r = 0; r < 6; ++r) {
            const int s = ++cells;
            put(s, 48 * c - 16, 100 + 48 * r, 1);
            gCellMoss[s] = 1;
        }
    gMossLeft = cells;
    gPuState[3] = 1;
    frames(119);
    const size_t shots = effects_of(13003, 13003).size();
    EXPECT_GT(shots, 30u);
    EXPECT_LT(shots, 84u);
}

// The stone, the items too far left or too high, and the falling item on no cell are all passed
// over, which leaves the beetle. The ball fires on frame 14 with velocity 0.03 × (target − (938,
// 686)): 0.03 × −338 = −10.14 and 0.03 × −286 = −8.58. Thirty-four frames later the state is 49,
// and the next frame ends the action.
TEST_F(ActionTest, FireballAimsOnlyAtItemsOnCellsInsideTheBoard) {
    put(1, 400, 300, kindStone);
    put(2, 30, 300, 1);  // x too small
    put(3, 400, 50, 1);  // y too small
    put(4, 400, 200, 2); // falling, on no cell
    gItemCell[4] = 0;
    put(5, 600, 400, kindKaefer);
    player().pusoll[4] = 120;
    click_holder(4);
    frame();
    gMouseHit1 = 0;
    frames(12);
    EXPECT_TRUE(effects_of(13205, 13205).empty());
    frame();
    const std::vector<int> balls = effects_of(13205, 13205);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(gPartTarget[balls[0]], 5);
    EXPECT_TRUE(gSfxPlayed[5]);
    EXPECT_NEAR(gPartVX[balls[0]], 0.03f * (600 - 938), 0.001);
    EXPECT_NEAR(gPartVY[balls[0]], 0.03f * (400 - 686), 0.001);
    frames(34);
    EXPECT_EQ(gPuState[4], 49);
    frame();
    EXPECT_EQ(gPuState[4], 0);
    EXPECT_EQ(gPuBusy, 0);
    EXPECT_EQ(player().pu[4], 0);
}

// With no target, the frame that would fire ends the action at once and clears the holder, with no
// ball and no sound 5.
TEST_F(ActionTest, FireballWithoutATargetEndsEmptyWithoutAShot) {
    struct Case {
        const char* board;
        int kind, cell;
    };
    const Case cases[] = {{"empty", 0, 1}, {"stones only", kindStone, 1}, {"all falling", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        clear_board();
        clearParticles();
        for (int s = 1; s <= 20; ++s) {
            put(s, 100 + 20 * s, 300, c.kind);
            gItemCell[s] = c.cell ? s : 0;
        }
        player().pusoll[4] = 120;
        player().pu[4] = 10000;
        gPuState[4] = 14;
        frame();
        EXPECT_EQ(gPuState[4], 0);
        EXPECT_EQ(gPuBusy, 0);
        EXPECT_EQ(player().pu[4], 0);
        EXPECT_EQ(player().pusoll[4], 0);
        EXPECT_TRUE(effects_of(13205, 13205).empty());
        EXPECT_FALSE(gSfxPlayed[5]);
    }
}

// While holder 3 is running, gPuBusy is set and a board click starts no swap.
TEST_F(ActionTest, BoardInputIsHeldWhileAPowerUpRuns) {
    for (int running : {0, 1}) {
        SCOPED_TRACE(running);
        clear_board();
        put(1, 400, 300, 1);
        gPuState[3] = running ? 5 : 0;
        gMossLeft = 1;
        frame();
        EXPECT_EQ(gPuBusy, running);
        gLevelTick = 200;
        gMouseX = 400;
        gMouseY = 300;
        gMouseDown1 = 1;
        gMouseDown1Frames = 1;
        gMouseHit1 = 1;
        Match3_InputSwap();
        EXPECT_EQ(gSwapFirst, running ? 0 : 1);
    }
}

} // namespace
