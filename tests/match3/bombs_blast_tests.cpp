// Bomb blasts and their chains, stone and door hits, and moss removal.
#include "tests/match3/bombs_fixture.h"

#include <cstring>

namespace {

class BlastTest : public BombsFixture {};

// A 7 by 7 board of colour 1 in rows 2-8, columns 2-8 with a bomb in the
// middle (row 5, column 5).
const std::vector<std::string> kFullBoard = {
    "1111111", "1111111", "1111111", "111B111", "1111111", "1111111", "1111111",
};

TEST_F(BlastTest, BombClearsTheSquareWithoutCornersAndScoresThirtyEach) {
    board(2, 2, 2, kFullBoard);
    const int bomb = at(5, 5);
    gRescueBombPlaced = 1;
    player().LevelPoints = 0;
    Match3_ExplodeBomb(bomb);

    EXPECT_EQ(gItemA[bomb], kindBomb) << "the caller removes the bomb";
    EXPECT_EQ(gItemExploded[bomb], 1);
    EXPECT_EQ(gRescueBombPlaced, 0);
    EXPECT_EQ(player().LevelPoints, 20 * 30);
    EXPECT_EQ(player().anzItems, 20);
    EXPECT_EQ(refills(), 20);
    EXPECT_EQ(gSfxPlayed[14], 1);
    for (int r = 3; r <= 7; ++r)
        for (int c = 3; c <= 7; ++c) {
            const bool corner = (r == 3 || r == 7) && (c == 3 || c == 7);
            if (r == 5 && c == 5) continue;
            EXPECT_EQ(at(r, c) != 0, corner) << r << "," << c;
        }
    EXPECT_EQ(refills_in_column(5), 4);
    EXPECT_EQ(refills_in_column(3), 3);
    // Kept items shake by their distance: a corner at 135, three cells at 144.
    EXPECT_EQ(gItemJitter[at(3, 3)], 23);
    EXPECT_EQ(gItemJitter[at(5, 8)], 22);
}

TEST_F(BlastTest, JitterFallsWithDistance) {
    // Items off the board, in a row with the bomb; only their distance counts.
    const struct {
        int d, jitter;
    } cases[] = {{119, 24}, {120, 23}, {300, 14}, {500, 4}, {579, 1}, {580, 0}, {900, 0}};
    const int bomb = Match3_AddItem(100, 100, kindBomb);
    std::vector<int> slots;
    for (const auto& c : cases) {
        slots.push_back(Match3_AddItem(100 + c.d, 100, 2));
        gItemJitter[slots.back()] = 99;
    }
    Match3_ExplodeBomb(bomb);
    for (size_t k = 0; k < slots.size(); ++k) {
        EXPECT_EQ(gItemA[slots[k]], 2);
        EXPECT_EQ(gItemJitter[slots[k]], cases[k].jitter) << cases[k].d;
    }
}

TEST_F(BlastTest, BeetlesSelectedItemsAndItemsAboveTheBoardAreSpared) {
    const int bomb = Match3_AddItem(200, 100, kindBomb);
    const int beetle = Match3_AddItem(248, 100, kindKaefer);
    const int selected = Match3_AddItem(152, 100, 3);
    gItemSelected[selected] = 1;
    const int above = Match3_AddItem(200, 60, 3);
    const int hit = Match3_AddItem(200, 148, 3);
    Match3_ExplodeBomb(bomb);
    EXPECT_EQ(gItemA[beetle], kindKaefer);
    EXPECT_EQ(gItemJitter[beetle], 0);
    EXPECT_EQ(gItemA[selected], 3);
    EXPECT_EQ(gItemA[above], 3);
    EXPECT_EQ(gItemA[hit], 0) << "the one plain item in reach is gone";
    EXPECT_EQ(player().LevelPoints, 30);
}

TEST_F(BlastTest, OnlyBombsExplode) {
    board(2, 2, 2, kFullBoard);
    const int plain = at(4, 4);
    Match3_ExplodeBomb(plain);
    EXPECT_EQ(gItemExploded[plain], 0);
    EXPECT_EQ(player().LevelPoints, 0);
    EXPECT_EQ(refills(), 0);
}

TEST_F(BlastTest, BombInReachIsSetOffAndRemovedOnce) {
    // Bombs in columns 3 and 4; the item in column 6 lies 96 from the second
    // bomb and 144 from the first.
    board(2, 3, 2, {"1BB121"});
    const int first = at(3, 3), beyond = at(3, 7);
    Match3_ExplodeBomb(first);
    EXPECT_EQ(gItemExploded[first], 1);
    EXPECT_EQ(gItemA[first], kindBomb);
    EXPECT_EQ(at(3, 4), 0) << "the second bomb goes with the first blast";
    EXPECT_EQ(at(3, 6), 0) << "reached only by the second blast";
    EXPECT_EQ(at(3, 7), beyond);
    EXPECT_EQ(at(3, 2), 0);
    EXPECT_EQ(at(3, 5), 0);
    // Column 2, 4, 5 and 6 are cleared by the blasts: four items at 30 points.
    EXPECT_EQ(player().LevelPoints, 4 * 30);
    EXPECT_EQ(refills(), 4);
}

TEST_F(BlastTest, StoneInReachBreaksAndRefillsItsWholeHeight) {
    // Column 3 holds a stone on row 3 over rows 4 and 5: height 3.
    board(2, 3, 2, {"1S1", "1.B", "1.1"});
    const int stone = at(3, 3);
    ASSERT_EQ(gItemA[stone], kindStone);
    ASSERT_EQ(gItemHeight[stone], 3);
    const int cell = gItemCell[stone];
    Match3_ExplodeBomb(at(4, 4));
    EXPECT_EQ(at(3, 3), 0) << "the stone is gone";
    EXPECT_EQ(gCellStone[cell], 0);
    EXPECT_EQ(gSndStoneX, placeX(3));
    EXPECT_EQ(refills_in_column(3), 3) << "no extra refill from the blast";
    // Stone 500, and the five colour items of columns 2 and 4 in reach.
    EXPECT_EQ(player().LevelPoints, 500 + 5 * 30);
}

TEST_F(BlastTest, DoorHitBecomesABombOrJokerAndRefillsHeightMinusOne) {
    const struct {
        int level;
        bool jokerPossible;
    } cases[] = {{81, true}, {82, false}, {95, false}};
    for (const auto& c : cases) {
        int bombs = 0, jokers = 0;
        for (int seed = 1; seed <= 24; ++seed) {
            clear_board();
            board(c.level, 3, 2, {"1D1", "1.1", "1.1"});
            seedRandom(seed);
            const int door = at(3, 3);
            ASSERT_EQ(gItemA[door], kindDoor);
            ASSERT_EQ(gItemHeight[door], 3);
            const int cell = gItemCell[door];
            player().LevelPoints = 0;
            EXPECT_EQ(Match3_HitBlocker(door), 1);
            EXPECT_EQ(gDoorOpened, 1);
            EXPECT_EQ(gCellDoor[cell], 0);
            EXPECT_EQ(gSndDoorX, placeX(3));
            EXPECT_EQ(gSndStoneX, -1);
            EXPECT_EQ(refills_in_column(3), 2);
            EXPECT_EQ(player().LevelPoints, 500);
            EXPECT_EQ(gItemX[door], placeX(3)) << "the door keeps its slot and place";
            bombs += gItemA[door] == kindBomb;
            jokers += gItemA[door] == kindJoker;
            gSndDoorX = -1;
        }
        EXPECT_EQ(bombs + jokers, 24) << c.level;
        EXPECT_EQ(jokers > 0, c.jokerPossible) << c.level;
        EXPECT_GT(bombs, 0) << c.level;
    }
}

TEST_F(BlastTest, DoorOpenedByABlastStaysOnTheBoard) {
    board(82, 3, 2, {"1DB", "1.1"});
    const int door = at(3, 3);
    ASSERT_EQ(gItemHeight[door], 2);
    Match3_ExplodeBomb(at(3, 4));
    EXPECT_EQ(gItemA[door], kindBomb);
    EXPECT_EQ(gItemExploded[door], 0) << "a new bomb, not set off by the blast";
    EXPECT_EQ(refills_in_column(3), 1);
    // Door 500, the two items of column 2 and the one below the bomb.
    EXPECT_EQ(player().LevelPoints, 500 + 3 * 30);
}

TEST_F(BlastTest, StoneHitReturnsZero) {
    board(2, 3, 2, {"S"});
    EXPECT_EQ(Match3_HitBlocker(at(3, 2)), 0);
    EXPECT_EQ(player().anzItems, 1);
}

TEST_F(BlastTest, BlastOverMossClearsEveryMossCellInReach) {
    // Moss cells on both sides of the bomb; column 6 is the last one in reach
    // in slot order, column 7 lies 144 pixels away.
    board(2, 3, 2, {"MMBMMM1"});
    const int bomb = at(3, 4);
    const int farMoss = gItemCell[at(3, 7)];
    Match3_ExplodeBomb(bomb);
    EXPECT_EQ(player().anzMoss, 4);
    EXPECT_EQ(gSndMossX, placeX(6));
    EXPECT_EQ(gCellMoss[farMoss], 1) << "144 pixels away";
}

TEST_F(BlastTest, RemoveMossAtCell) {
    board(2, 3, 2, {"M1"});
    const int moss = gItemCell[at(3, 2)], plain = gItemCell[at(3, 3)];
    Match3_RemoveMossAtCell(plain);
    EXPECT_EQ(player().anzMoss, 0);
    EXPECT_EQ(gSndMossX, -1);
    Match3_RemoveMossAtCell(moss);
    EXPECT_EQ(gCellMoss[moss], 0);
    EXPECT_EQ(player().anzMoss, 1);
    EXPECT_EQ(gSndMossX, gCellX[moss]);
    Match3_RemoveMossAtCell(moss);
    EXPECT_EQ(player().anzMoss, 1) << "once only";
    Match3_RemoveMossAtItem(Match3_AddItem(500, -20, 1)); // rests on no cell
    EXPECT_EQ(player().anzMoss, 1);
}

} // namespace
