// The player slots: the first run's files, saving with a snapshot, and the
// order of the player list.
#include "tests/app/saves_fixture.h"

namespace {

using SlotsTest = SavesFixture;

TEST_F(SlotsTest, ResetAllWritesNineFreshProfilesAndLoadAllReadsThem) {
    reset_all_players();
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "players" + std::to_string(n) + ".psv";
        EXPECT_EQ(saveFile(name), ProfileImage::fresh().bytes()) << name;
    }
    EXPECT_FALSE(saveFileExists("players0.psv"));

    ProfileImage p = ProfileImage::fresh();
    p.header(2) = 321;
    p.length() = 3;
    p.name = "Uwe";
    writeSaveFile("players8.psv", p.bytes());
    load_all_players();
    EXPECT_EQ(gPlayers[8]->name, u"Uwe");
    EXPECT_EQ(gPlayers[8]->StoryPoints, 321);
    EXPECT_EQ(gPlayers[0]->StoryLevel, 0); // slot 0 is never loaded
}

TEST_F(SlotsTest, SavePlayerSnapshotsOnlyARunningLevelOfTheCurrentPlayer) {
    struct Case {
        const char* what;
        int screen, levelDone, current, saved;
        int wantResume;
    };
    const Case cases[] = {
        {"game screen, level running", kScreenGame, 0, 2, 2, 1},
        {"game screen, level won", kScreenGame, 5, 2, 2, 0},
        {"game screen, level closed", kScreenGame, -1, 2, 2, 0},
        {"game screen, another slot", kScreenGame, 0, 2, 3, 0},
        {"main menu", kScreenMainmenu, 0, 2, 2, 0},
        {"map", kScreenRoadmap, 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSpieler& p = *gPlayers[c.saved];
        p.Erase();
        p.Level = 14;
        gItemA[1] = 4;
        gScreen = c.screen;
        gLevelDone = c.levelDone;
        gCurPl = c.current;
        save_player(c.saved);
        const std::string bytes = saveFile("players" + std::to_string(c.saved) + ".psv");
        ASSERT_EQ(bytes.size(), 7404u);
        EXPECT_EQ(le32At(bytes, 20), c.wantResume);
        EXPECT_EQ(le32At(bytes, 72 + 5 * 4), c.wantResume ? 4 : 0);
        if (c.wantResume) {
            EXPECT_EQ(le32At(bytes, 28), 14);
        }
    }
}

TEST_F(SlotsTest, SavePlayerIgnoresSlotsOutsideOneToNine) {
    for (int n : {-1, 0, 10})
        save_player(n);
    EXPECT_FALSE(saveFileExists("players0.psv"));
}

TEST_F(SlotsTest, OrderByPointsIsStableAndHighestFirst) {
    gPlayers[1]->StoryPoints = 10;
    gPlayers[2]->StoryPoints = 30;
    gPlayers[3]->StoryPoints = 30;
    order_players_by_points();
    EXPECT_EQ(std::vector<int>(gPlayerOrder + 1, gPlayerOrder + 10),
              (std::vector<int>{2, 3, 1, 4, 5, 6, 7, 8, 9}));

    gPlayers[9]->StoryPoints = 50;
    order_players_by_points();
    EXPECT_EQ(std::vector<int>(gPlayerOrder + 1, gPlayerOrder + 10),
              (std::vector<int>{9, 2, 3, 1, 4, 5, 6, 7, 8}));
}

// The settings name a current slot whose profile holds no player (damaged,
// or a name entry never finished): the start has no current player, and the
// menu asks for one.
TEST_F(SlotsTest, ACurrentSlotWithoutANameIsNoCurrentPlayer) {
    struct Case {
        const char* what;
        std::string profile; // of slot 3, the current one
        int current;
    };
    ProfileImage named = ProfileImage::fresh();
    named.length() = 3;
    named.name = "Ute";
    const Case cases[] = {
        {"named", named.bytes(), 3},
        {"damaged", "short", -1},
        {"no name", ProfileImage::fresh().bytes(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSaveFile("settings.txt", "0\r\n140\r\n210\r\n3\r\n0\r\n5\r\n140\r\n");
        writeSaveFile("players3.psv", c.profile);
        gConfig.LoadFromDisk();
        load_all_players();
        EXPECT_EQ(gCurPl, c.current);
        EXPECT_EQ(saveFile("players3.psv"), c.profile);
    }
    EXPECT_NE(traceLog().find("Aktueller Spieler ohne Namen"), std::string::npos);
}

// A damaged profile kept at the start was replaced by the next new player
// although other slots were free: its slot counts as taken until it is
// saved, and only when no other slot is free does a new player get it.
TEST_F(SlotsTest, ANewPlayerGoesToASlotWhoseFileWasReadOrWritten) {
    ProfileImage named = ProfileImage::fresh();
    named.length() = 3;
    named.name = "Ute";
    struct Case {
        const char* what;
        std::vector<int> damaged, namedSlots;
        int first, list; // slot for a first player, for the list's "newplayer"
    };
    const Case cases[] = {
        {"slot 1 damaged", {1}, {}, 2, 2},
        {"slots 1 and 2 damaged", {1, 2}, {}, 3, 3},
        {"all free", {}, {}, 1, 2},
        {"only damaged slots free", {1, 5}, {2, 3, 4, 6, 7, 8, 9}, 1, 5},
        {"all named", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int slot = 1; slot <= 9; ++slot)
            writeSaveFile("players" + std::to_string(slot) + ".psv", ProfileImage::fresh().bytes());
        for (int slot : c.damaged)
            writeSaveFile("players" + std::to_string(slot) + ".psv", "short");
        for (int slot : c.namedSlots)
            writeSaveFile("players" + std::to_string(slot) + ".psv", named.bytes());
        load_all_players();
        EXPECT_EQ(free_player_slot(1, 9), c.first);
        EXPECT_EQ(free_player_slot(2, 8), c.list);
    }
    // Saving the slot replaces the kept file: the slot is free again.
    for (int slot = 2; slot <= 9; ++slot)
        writeSaveFile("players" + std::to_string(slot) + ".psv", ProfileImage::fresh().bytes());
    writeSaveFile("players1.psv", "short");
    load_all_players();
    ASSERT_EQ(free_player_slot(1, 9), 2);
    gPlayers[1]->SaveToDisk();
    EXPECT_EQ(free_player_slot(1, 9), 1);
}

} // namespace
