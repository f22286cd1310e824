// Swap mode: selecting, swapping, moving back, the line test and cascades.
#include "app/input.h"
#include "tests/match3/board_fixture.h"

#include <array>

namespace {

// An opaque picture of w by h pixels with its anchor in the middle.
Image opaque_picture(int w, int h) {
    // Every pixel gets its fourth byte, the alpha channel of a four-byte layout, set to 255, so
    // the whole picture is opaque.
    Image img = createBlankImage(w, h, 0);
    PixelBuffer px = lockImageFrame(img, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px->pixels[y * px->pitch + x * 4 + 3] = 255;
    // The frame is unlocked before its anchor is centred, so no other image call runs while the
    // pixel buffer is still held.
    unlockImageFrame(img, 0);
    centerImageAnchor(img);
    return img;
}

// A 5 by 5 board in rows 3-7, columns 3-7 with no line of three. Swapping
// (4, 5) and (4, 6) makes a line of 1 in column 6, rows 3-5; swapping (7, 3)
// and (7, 4) makes none.
constexpr std::array<std::array<int, 5>, 5> kKinds = {{
    {1, 2, 3, 1, 2},
    {4, 5, 1, 5, 4},
    {2, 3, 4, 1, 3},
    {5, 1, 2, 3, 5},
    {3, 4, 5, 4, 1},
}};

// The SetUp below builds a fresh 5 by 5 board for every test, so the tests share no swap or chain
// state.
class SwapTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Opaque pictures of 40 by 40 and 2 by 2 are put into gImgCellMask and gImgColl; the tests
        // then press the middle of a place to pick the item there.
        gImgCellMask.data = opaque_picture(40, 40);
        gImgColl.data = opaque_picture(2, 2);
        install_sounds({5, 6, 7});
        LevelGrid grid;
        for (int c = 3; c <= 7; ++c)
            grid.column(c, 3, 7);
        load(2, grid);
        for (int r = 3; r <= 7; ++r)
            for (int c = 3; c <= 7; ++c)
                gItemA[at(r, c)] = kKinds[r - 3][c - 3];
        // Tick 151 is the first tick on which a line commits:
        // ALineThatFormsByItselfIsCommittedAfterTick150 sees no commit at 150 and a commit at 151.
        gLevelTick = 151;
        Match3_FallItems(); // links the items to their cells
    }

    // .at(0) throws when the place is empty, so a test that calls this on a cleared place fails
    // loudly.
    static int at(int r, int c) { return items_at(placeX(c), placeY(r)).at(0); }

    // One board frame of swap mode, with the button held or not.
    static void frame(bool held) {
        // gMouseDown1Frames counts the frames the button has been held in a row and drops to 0 on
        // release.
        gMouseDown1Frames = held ? gMouseDown1Frames + 1 : 0;
        gMouseDown1 = held ? 1 : 0;
        ++gLevelTick;
        gItemTop = 259;
        // Items fall first, then the input is read, then the swap advances, which is the order
        // every test frame follows.
        Match3_FallItems();
        Match3_InputSwap();
        Match3_AnimateSwap();
    }
    // Presses on the item at (r, c) and releases in the next frame.
    static void click(int r, int c) {
        gMouseX = placeX(c);
        gMouseY = placeY(r);
        frame(true);
        frame(false);
    }
};

// Kinds in row 4 are 4 5 1 5 4, so (4, 5) holds 1 and (4, 6) holds 5.
TEST_F(SwapTest, SwapThatMakesALineIsCommitted) {
    const int a = at(4, 5), b = at(4, 6);
    click(4, 5);
    EXPECT_EQ(gSwapFirst, a);
    gMouseX = placeX(6);
    frame(true);
    EXPECT_EQ(gSwapSecond, b);
    EXPECT_EQ(gSwapStep, 12);
    EXPECT_EQ(gSwapDX1, 12);
    EXPECT_EQ(gSwapDX2, -12);
    // Each frame adds 6 to the step: 12 + 5 × 6 = 42.
    for (int f = 2; f <= 6; ++f)
        frame(false);
    EXPECT_EQ(gSwapStep, 42);
    EXPECT_EQ(gChainCommit, 0);

    // 42 + 6 = 48, so this frame reaches the middle of the swap and tests for a line.
    frame(false); // the 7th frame: step 48 decides
    EXPECT_EQ(gSwapStep, 0);
    EXPECT_EQ(gSwapPhase, 0);
    EXPECT_EQ(gSwapFirst, 0);
    EXPECT_EQ(gSwapSecond, 0);
    EXPECT_EQ(gSwapDX1, 0);
    // The items keep their places and trade kinds. Now b at (4, 6) holds the 1 that joins the 1s
    // at rows 3 and 5 of column 6.
    EXPECT_EQ(gItemA[a], 5);
    EXPECT_EQ(gItemA[b], 1);
    EXPECT_EQ(gChainCommit, 1);
    std::vector<int> want = {at(3, 6), at(4, 6), at(5, 6)};
    std::sort(want.begin(), want.end());
    ASSERT_EQ(gChainCount, 3);
    // Chain entries start at index 1 and are sorted by slot.
    EXPECT_EQ(std::vector<int>(gChainItems + 1, gChainItems + 4), want);
    for (int s : want) {
        EXPECT_EQ(gItemSelected[s], 1);
        EXPECT_EQ(gCellInChain[gItemCell[s]], 1);
    }
    EXPECT_EQ(sounds_played(), std::vector<int>{5});
}

// Row 7 is 3 4 5 4 1, and after the exchange it reads 4 3 5 4 1, which has no line.
TEST_F(SwapTest, SwapWithoutALineTurnsBack) {
    const int a = at(7, 3), b = at(7, 4);
    click(7, 3);
    gMouseX = placeX(4);
    frame(true);
    for (int f = 2; f <= 7; ++f)
        frame(false);
    // Phase 2 means the items are moving back after the failed test at step 48.
    EXPECT_EQ(gSwapPhase, 2);
    EXPECT_EQ(gSwapStep, 48);
    EXPECT_EQ(gChainCommit, 0);
    for (int f = 1; f <= 7; ++f)
        frame(false);
    // 48 + 7 × 6 = 90, with the offset now down to 6. One more frame ends the move back.
    EXPECT_EQ(gSwapStep, 90);
    EXPECT_EQ(gSwapDX1, 6);
    EXPECT_EQ(gSwapFirst, a);
    frame(false);
    EXPECT_EQ(gSwapStep, 0);
    EXPECT_EQ(gSwapPhase, 0);
    EXPECT_EQ(gSwapFirst, 0);
    EXPECT_EQ(gSwapSecond, 0);
    EXPECT_EQ(gSwapDX1, 0);
    EXPECT_EQ(gSwapDX2, 0);
    EXPECT_EQ(gItemA[a], 3);
    EXPECT_EQ(gItemA[b], 4);
    EXPECT_EQ(gChainCount, 0);
    // These are the sound numbers in the order they played, from the three installed in SetUp.
    EXPECT_EQ(sounds_played(), (std::vector<int>{5, 7, 6}));
}

TEST_F(SwapTest, SecondPressOnTheSelectedItemDeselectsIt) {
    gMouseX = placeX(5);
    gMouseY = placeY(5);
    frame(true);
    frame(true); // held: stays selected
    EXPECT_EQ(gSwapFirst, at(5, 5));
    frame(false);
    frame(true);
    EXPECT_EQ(gSwapFirst, 0);
}

// (7, 7) is not next to (3, 3), so the first frame of the press only drops the selection.
TEST_F(SwapTest, PressOnAnItemFarAwayDropsTheSelection) {
    click(3, 3);
    gMouseX = placeX(7);
    gMouseY = placeY(7);
    frame(true);
    EXPECT_EQ(gSwapFirst, 0);
    frame(true); // still held on it: now it is selected
    EXPECT_EQ(gSwapFirst, at(7, 7));
}

TEST_F(SwapTest, NothingReactsWhileTheGateIsClosed) {
    struct Gate {
        const char* name;
        int* value;
        int closed;
    };
    const Gate gates[] = {{"level tick", &gLevelTick, 149},
                          {"level done", &gLevelDone, 1},
                          {"dialog", &gRunPopup, 3},
                          {"power-up", &gPuBusy, 1},
                          {"wave", &gPuWave, 40}};
    for (const Gate& g : gates) {
        const int old = *g.value;
        *g.value = g.closed;
        // gChainCommit starts at 1, so each gate must clear it as well as select nothing.
        gChainCommit = 1;
        gMouseX = placeX(5);
        gMouseY = placeY(5);
        gMouseDown1 = gMouseDown1Frames = 1;
        gItemTop = 259;
        Match3_InputSwap();
        EXPECT_EQ(gSwapFirst, 0) << g.name;
        EXPECT_EQ(gChainCommit, 0) << g.name;
        *g.value = old;
    }
}

TEST_F(SwapTest, BombUnderTheButtonIsSetOffAlone) {
    const int bomb = at(6, 6);
    gItemA[bomb] = kindBomb;
    click(3, 3);
    EXPECT_NE(gSwapFirst, 0);
    gMouseX = placeX(6);
    gMouseY = placeY(6);
    gMouseDown1 = gMouseDown1Frames = 1;
    Match3_InputSwap();
    EXPECT_EQ(gSwapFirst, 0);
    EXPECT_EQ(gChainCommit, 1);
    EXPECT_EQ(gChainCount, 3);
    // The bomb takes entry 3 and entry 1 stays 0.
    EXPECT_EQ(gChainItems[3], bomb);
    EXPECT_EQ(gChainItems[1], 0);
    EXPECT_EQ(gItemSelected[bomb], 1);
    EXPECT_EQ(gCellInChain[gItemCell[bomb]], 1);
}

TEST_F(SwapTest, ALineThatFormsByItselfIsCommittedAfterTick150) {
    // Row 7 becomes 3 4 4 4 1: a line without any swap.
    gItemA[at(7, 5)] = 4;
    gLevelTick = 150;
    Match3_AnimateSwap();
    EXPECT_EQ(gChainCommit, 0);
    gLevelTick = 151;
    Match3_AnimateSwap();
    EXPECT_EQ(gChainCommit, 1);
    EXPECT_EQ(gChainCount, 3);
}

TEST_F(SwapTest, LineTestSkipsFallingItemsAndNonColours) {
    gItemA[at(7, 5)] = 4;
    // A falling item breaks the line even though its kind matches.
    gItemFalling[at(7, 4)] = 1;
    Match3_FindRows();
    EXPECT_EQ(gChainCommit, 0);
    gItemFalling[at(7, 4)] = 0;
    for (int kind : {kindKaefer, kindStone, kindDoor}) {
        for (int c = 4; c <= 6; ++c)
            gItemA[at(7, c)] = kind;
        Match3_FindRows();
        EXPECT_EQ(gChainCommit, 0) << kind;
    }
    for (int c = 4; c <= 6; ++c)
        gItemA[at(7, c)] = kindBomb;
    Match3_FindRows();
    EXPECT_EQ(gChainCommit, 1);
}

TEST_F(SwapTest, CrossingLinesAreSelectedWholeInSlotOrder) {
    // An L of five 2s: column 3 rows 5-7 and row 7 columns 3-5.
    for (auto [r, c] : {std::pair{5, 3}, {6, 3}, {7, 3}, {7, 4}, {7, 5}})
        gItemA[at(r, c)] = 2;
    // Left as it was, (6, 4) is a 1, and changing it to 3 keeps it out of any line. The corner (7,
    // 3) is shared by both arms, so it is counted only once in the five.
    gItemA[at(6, 4)] = 3; // keep (6, 4) out of a line
    Match3_FindRows();
    ASSERT_EQ(gChainCount, 5);
    EXPECT_TRUE(std::is_sorted(gChainItems + 1, gChainItems + 6));
}

} // namespace
