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

} // namespace
