// Chain input (game type 1) and group input (game type 2).
#include "match3/chain_input.h"
#include "tests/match3/bombs_fixture.h"

namespace {

// Rows 3-6, columns 3-7: an L of colour 2 from (3, 3) over (4, 3) to (4, 5),
// a joker at (3, 4), a pair of colour 4, six connected items of colour 5, an
// L of three of colour 3, lone items of colour 1 and a bomb at (6, 7).
const std::vector<std::string> kBoard = {
    "2J144",
    "22255",
    "31555",
    "3351B",
};

class ChainTest : public BombsFixture {
  protected:
    void SetUp() override {
        BombsFixture::SetUp();
        board(2, 3, 3, kBoard);
    }
    // One frame of chain input with the button held (or not) on place (r, c).
    static void drag(int r, int c, bool held = true) {
        point_at(r, c);
        gMouseDown1 = held ? 1 : 0;
        gMouseDown1Frames = held ? gMouseDown1Frames + 1 : 0;
        Match3_InputChain();
    }
    static std::vector<int> chain() {
        return std::vector<int>(gChainItems + 1, gChainItems + 1 + gChainCount);
    }
    static void drop_chain() {
        gChainCount = gChainLast = gChainKind = 0;
        for (int s = 1; s <= 260; ++s) {
            gChainItems[s] = gItemSelected[s] = 0;
            gCellInChain[s] = gCellArrow[s] = 0;
        }
    }
    static int arrow(int r, int c) { return gCellArrow[gItemCell[at(r, c)]]; }
    static int marked(int r, int c) { return gCellInChain[gItemCell[at(r, c)]]; }
};

TEST_F(ChainTest, ChainGrowsThroughNeighboursOfOneColourAndCommitsOnRelease) {
    drag(3, 3);
    drag(4, 3);
    drag(4, 3); // holding over the open end changes nothing
    drag(4, 4);
    drag(4, 5);
    EXPECT_EQ(chain(), (std::vector<int>{at(3, 3), at(4, 3), at(4, 4), at(4, 5)}));
    EXPECT_EQ(gChainKind, 2);
    EXPECT_EQ(gChainLast, at(4, 5));
    EXPECT_EQ(gChainCommit, 0) << "not while the button is held";
    EXPECT_EQ(arrow(3, 3), 3);
    EXPECT_EQ(arrow(4, 3), 1);
    EXPECT_EQ(arrow(4, 5), 0);
    EXPECT_EQ(marked(4, 4), 1);
    EXPECT_EQ(gItemSelected[at(4, 4)], 1);
    EXPECT_EQ(gSfxPlayed[4], 1);
    drag(4, 5, false);
    EXPECT_EQ(gChainCommit, 1);
    EXPECT_EQ(gChainCount, 4);
}

TEST_F(ChainTest, OtherColoursDiagonalsAndFarItemsAreRefused) {
    drag(4, 3);
    drag(5, 3); // colour 3
    drag(3, 4); // diagonal joker
    drag(4, 5); // two cells away
    EXPECT_EQ(chain(), (std::vector<int>{at(4, 3)}));
    // Back to a neighbour of the open end: the chain grows only there.
    drag(3, 3);
    drag(4, 4); // neighbour of (4, 3) but not of the open end (3, 3)
    EXPECT_EQ(chain(), (std::vector<int>{at(4, 3), at(3, 3)}));
}

TEST_F(ChainTest, JokersAndBombsJoinAnyColour) {
    // A chain started on the joker takes the colour of its first colour item.
    drag(3, 4);
    EXPECT_EQ(gChainKind, 0);
    drag(3, 5);
    EXPECT_EQ(gChainKind, 1);
    drag(3, 6); // colour 4 refused
    EXPECT_EQ(gChainCount, 2);

    drop_chain();

    drag(4, 7);
    drag(5, 7);
    drag(6, 7); // the bomb
    drag(6, 6); // colour 1 refused after the bomb too
    EXPECT_EQ(chain(), (std::vector<int>{at(4, 7), at(5, 7), at(6, 7)}));
    EXPECT_EQ(gChainKind, 5);
}

TEST_F(ChainTest, MovingBackCutsTheChain) {
    drag(3, 3);
    drag(4, 3);
    drag(4, 4);
    drag(4, 5);
    const int cut = at(4, 4), gone = at(4, 5);
    drag(4, 3); // back over the chain, onto its second item
    EXPECT_EQ(chain(), (std::vector<int>{at(3, 3), at(4, 3)}));
    EXPECT_EQ(gChainLast, at(4, 3));
    EXPECT_EQ(gSfxPlayed[3], 1);
    EXPECT_EQ(arrow(4, 3), 0);
    EXPECT_EQ(arrow(3, 3), 3);
    EXPECT_EQ(gItemSelected[cut], 0);
    EXPECT_EQ(gItemSelected[gone], 0);
    EXPECT_EQ(marked(4, 4), 0);
    EXPECT_EQ(marked(4, 5), 0);
    // The chain grows anew from its open end.
    drag(4, 4);
    EXPECT_EQ(chain(), (std::vector<int>{at(3, 3), at(4, 3), at(4, 4)}));
    EXPECT_EQ(arrow(4, 3), 1);
}

TEST_F(ChainTest, PressOnABombWithoutAChainCommitsItAlone) {
    drag(6, 7);
    EXPECT_EQ(gChainCommit, 1);
    EXPECT_EQ(gChainCount, 3);
    EXPECT_EQ(gChainItems[3], at(6, 7));
    EXPECT_EQ(gChainItems[1], 0);
}

TEST_F(ChainTest, ClosedGateStillCommitsOnRelease) {
    drag(3, 3);
    gRunPopup = 5;
    drag(4, 3);
    EXPECT_EQ(gChainCount, 1) << "no growth while a dialog opens";
    drag(4, 3, false);
    EXPECT_EQ(gChainCommit, 1);
}

TEST_F(ChainTest, NothingReactsBeforeTick151) {
    gLevelTick = 150;
    drag(3, 3);
    EXPECT_EQ(gChainCount, 0);
    EXPECT_EQ(gCellFlash[gItemCell[at(3, 3)]], 0);
}

class GroupTest : public ChainTest {
  protected:
    static void click(int r, int c) {
        point_at(r, c);
        gMouseDown1 = 1;
        gMouseDown1Frames = 1;
        Match3_InputGroup();
    }
};

TEST_F(GroupTest, ClickSelectsTheConnectedGroupOfItsKind) {
    click(5, 5);
    EXPECT_EQ(gChainCommit, 1);
    EXPECT_EQ(gChainCount, 6);
    for (auto [r, c] : {std::pair{4, 6}, {4, 7}, {5, 5}, {5, 6}, {5, 7}, {6, 5}})
        EXPECT_EQ(gItemSelected[at(r, c)], 1) << r << "," << c;
    EXPECT_EQ(gItemSelected[at(6, 7)], 0);
}

TEST_F(GroupTest, LoneItemsPairsAndHeldButtons) {
    const struct {
        int r, c, count;
    } cases[] = {{5, 4, 1}, {3, 6, 2}, {3, 3, 4}, {3, 4, 1}, {6, 4, 3}};
    for (const auto& k : cases) {
        drop_chain();
        click(k.r, k.c);
        EXPECT_EQ(gChainCount, k.count) << k.r << "," << k.c;
        EXPECT_EQ(gChainCommit, 1);
    }
    gMouseDown1Frames = 2;
    Match3_InputGroup();
    EXPECT_EQ(gChainCommit, 0) << "holding the button does nothing more";
}

TEST_F(GroupTest, ClickOnABombSelectsItAlone) {
    gItemA[at(6, 6)] = kindBomb;
    click(6, 7);
    EXPECT_EQ(gChainCount, 3);
    EXPECT_EQ(gChainItems[3], at(6, 7));
    EXPECT_EQ(gItemSelected[at(6, 6)], 0) << "the bomb goes alone";
}

} // namespace
