// The settled board's rule (match3/board_check.h): when the board counts as
// settled, and the cells and items that break the rule.
#include "match3/board_check.h"
#include "match3/effects.h"
#include "match3/resolve.h"
#include "tests/match3/bombs_fixture.h"

#include <tuple>

namespace {

class CheckTest : public BombsFixture {
  protected:
    static void remove(int r, int c) {
        for (int s : items_at(placeX(c), placeY(r)))
            gItemA[s] = 0;
    }
    static void set_kind(int r, int c, int kind) {
        for (int s : items_at(placeX(c), placeY(r)))
            gItemA[s] = kind;
    }
};

using Faults = std::vector<std::tuple<BoardFaultKind, int, int>>;

// The faults of the board as (kind, row, column) of the place concerned.
Faults faults_found() {
    Faults found;
    for (const BoardFault& f : Match3_BoardFaults())
        found.emplace_back(f.kind, (f.y + 20) / 48, (f.x + 16) / 48);
    return found;
}

TEST_F(CheckTest, FaultsOfTheSettledBoard) {
    using K = BoardFaultKind;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // Applied to the loaded board before the check.
        void (*change)();
        Faults faults;
    };
    const Case cases[] = {
        {"a full board", {"123", "231", "312"}, [] {}, {}},
        {"cells a stone and a door cover", {"1S3", "2.D", "3.2"}, [] {}, {}},
        {"the top cell of a column left empty",
         {"123", "231"},
         [] { remove(3, 3); },
         {{K::EmptyCell, 3, 3}}},
        {"a cell below a stone it does not cover",
         {"1S3", "2.1", "3.2"},
         [] { gItemHeight[at(3, 3)] = 2; },
         {{K::EmptyCell, 5, 3}}},
        {"a door turned into a bomb without giving back its cells",
         {"1D3", "2.1", "3.2"},
         [] { set_kind(3, 3, kindBomb); },
         {{K::EmptyCell, 3, 3}, {K::EmptyCell, 4, 3}}},
        {"an item held up by a floor marker inside the column",
         {"123", "231", "312"},
         [] { set_kind(4, 3, kindFloor); },
         {{K::ItemAboveFreeCell, 4, 3}}},
        {"an item over a full column, above the board",
         {"123", "231"},
         [] { Match3_AddItem(placeX(3), placeY(2), 1); },
         {{K::ItemOffCell, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        board(82, 3, 2, c.rows);
        c.change();
        // Whatever can fall comes to rest first.
        for (int f = 0; f < 10; ++f)
            Match3_FallItems();
        ASSERT_TRUE(Match3_BoardHasSettled());
        EXPECT_EQ(faults_found(), c.faults);
    }
}

TEST_F(CheckTest, TheBoardHasSettledOnlyWhenNothingActsOnIt) {
    struct Case {
        const char* name;
        void (*change)();
        bool settled;
    };
    const Case cases[] = {
        {"nothing going on", [] {}, true},
        {"a new item above the board", [] { Match3_AddItem(placeX(3), -20, 1); }, false},
        {"an item whose cell below went", [] { remove(4, 2); }, false},
        {"a swap under way", [] { gSwapStep = 12; }, false},
        {"a power-up armed", [] { gPuState[1] = 1; }, false},
        {"a power-up running", [] { gPuState[4] = 20; }, false},
        {"the panel busy", [] { gPuBusy = 1; }, false},
        {"the recolouring wave", [] { gPuWave = 16; }, false},
        {"a fireball on its way", [] { spawnParticle(500, 600, 13205, 0, -5); }, false},
        {"a moss shot on its way", [] { spawnParticle(500, 600, 13003, 0, -5); }, false},
        {"a goal flight", [] { spawnParticle(500, 600, 95702, 0, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        clearParticles();
        board(82, 3, 2, {"1S3", "2.D", "3.2"});
        c.change();
        EXPECT_EQ(Match3_BoardHasSettled(), c.settled);
    }
    clearParticles();
}

// Swap mode while a line elsewhere takes one of the two swapping items off
// the board (a line a landing item made, a blast, a fireball): the exchange
// at the swap's middle must not bring back the item that went nor drop its
// partner.
TEST_F(CheckTest, AnItemTakenOffDuringASwapLeavesNoFaultBehind) {
    struct Case {
        const char* name;
        bool takeFirst;
    };
    for (const Case& c : {Case{"the partner goes", false}, Case{"the selected item goes", true}}) {
        SCOPED_TRACE(c.name);
        clear_board();
        // Exchanging (4, 3) and (4, 4) makes a line of 1 in row 4.
        board(82, 3, 3, {"4523", "1211", "3452"});
        gSwapFirst = at(4, 3);
        gSwapSecond = at(4, 4);
        gSwapStep = 12;
        gSwapPhase = 1;
        gSwapDX1 = 12;
        gSwapDX2 = -12;
        // Taken off as a resolved line takes an item: its replacement first.
        const int gone = c.takeFirst ? gSwapFirst : gSwapSecond;
        Match3_AddItem(gItemX[gone], -20, 3);
        gItemA[gone] = 0;
        for (int f = 0; f < 60; ++f) {
            ++gLevelTick;
            gItemTop = 259;
            Match3_FallItems();
            Match3_AnimateSwap();
            Match3_ResolveSelection();
        }
        EXPECT_EQ(gSwapStep, 0);
        ASSERT_TRUE(Match3_BoardHasSettled());
        EXPECT_EQ(faults_found(), Faults{});
    }
}

} // namespace
