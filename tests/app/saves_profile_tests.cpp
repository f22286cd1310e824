// The player profile: new values, progression along the story, and goals.
#include "tests/app/saves_fixture.h"

namespace {

using ProfileTest = SavesFixture;

// NewSafari keeps the player's identity and settings: name, game type, help, intro, LevelPoints,
// pu and levelSelected. It restarts the story: page, story level and Level go to 1, story points
// to 0, and the resume snapshot is cleared with resumeLevel at 1. skipfill comes out as 2.
TEST_F(ProfileTest, EraseNewSafariAndResetResumeSetTheirFields) {
    TSpieler p;
    p.name = u"Ann";
    p.gtGameType = 1;
    p.isHelp = 0;
    p.isIntroDone = 1;
    p.LevelPoints = 80;
    p.StoryLevel = 30;
    p.StoryPoints = 900;
    p.isResume = 1;
    p.resumeLevel = 30;
    p.resumeTime = 40;
    p.resumeGTGameType = 1;
    p.resumeItemA[7] = 2;
    p.pusoll[4] = 3;
    p.pu[4] = 3;
    p.levelSelected = 9;
    p.NewSafari();
    EXPECT_EQ(p.name, u"Ann");
    EXPECT_EQ(p.gtGameType, 1);
    EXPECT_EQ(p.isHelp, 0);
    EXPECT_EQ(p.isIntroDone, 1);
    EXPECT_EQ(p.LevelPoints, 80);
    EXPECT_EQ(p.StoryPage, 1);
    EXPECT_EQ(p.StoryLevel, 1);
    EXPECT_EQ(p.StoryPoints, 0);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.isResume, 0);
    EXPECT_EQ(p.resumeLevel, 1);
    EXPECT_EQ(p.resumeTime, 0);
    EXPECT_EQ(p.resumeGTGameType, 0);
    EXPECT_EQ(p.resumeItemA[7], 0);
    // Index 4 of pusoll is cleared while the same index of pu keeps its 3, so the two arrays are
    // reset separately.
    EXPECT_EQ(p.pusoll[4], 0);
    EXPECT_EQ(p.pu[4], 3);
    EXPECT_EQ(p.levelSelected, 9);
    EXPECT_EQ(p.skipfill, 2);

    // Erase clears the name and LevelPoints and sets the game type to 3, with help on and the
    // intro not yet done.
    p.Erase();
    EXPECT_EQ(p.name, u"");
    EXPECT_EQ(p.gtGameType, 3);
    EXPECT_EQ(p.isHelp, 1);
    EXPECT_EQ(p.isIntroDone, 0);
    EXPECT_EQ(p.LevelPoints, 0);

    p.isResume = 1;
    p.resumeLevel = 8;
    p.resumePoints = 70;
    p.resumeTime = 33;
    p.resumeGTGameType = 2;
    p.time = 12;
    p.resumeItemA[3] = 4;
    p.itemsDestroyed[2] = 5;
    p.resumeItemsDestroyed[2] = 5;
    // ResetResume clears the flag, the points, the running time and both destroyed counters, and
    // puts resumeLevel at -1. It leaves resumeTime, resumeGTGameType and resumeItemA as they were.
    p.ResetResume();
    EXPECT_EQ(p.isResume, 0);
    EXPECT_EQ(p.resumeLevel, -1);
    EXPECT_EQ(p.resumePoints, 0);
    EXPECT_EQ(p.time, 0);
    EXPECT_EQ(p.itemsDestroyed[2], 0);
    EXPECT_EQ(p.resumeItemsDestroyed[2], 0);
    EXPECT_EQ(p.resumeTime, 33);
    EXPECT_EQ(p.resumeGTGameType, 2);
    EXPECT_EQ(p.resumeItemA[3], 4);
}

// Level rises by one in every case. StoryLevel follows it from 5 to 6 when the two are equal, and
// stays at 9 when an earlier level is replayed. After level 100 it stays at 100 while
// isStoryFinished turns 1.
TEST_F(ProfileTest, LevelUpMovesLevelAndStory) {
    struct Case {
        int level, story, finished;
        int wantLevel, wantStory, wantFinished;
    };
    const Case cases[] = {
        {5, 5, 0, 6, 6, 0},         // story order
        {5, 9, 0, 6, 9, 0},         // replaying an earlier level
        {100, 100, 0, 101, 100, 1}, // the last level
    };
    for (const Case& c : cases) {
        TSpieler p;
        p.Level = c.level;
        p.StoryLevel = c.story;
        p.LevelUp();
        EXPECT_EQ(p.Level, c.wantLevel);
        EXPECT_EQ(p.StoryLevel, c.wantStory);
        EXPECT_EQ(p.isStoryFinished, c.wantFinished);
    }
}

// Starting from page 2 with the flag set, level 1 gives page 1 and level 101 page 3, both shown.
// Levels 2 and 100 keep page 2 and clear the show flag.
TEST_F(ProfileTest, CheckStoryPageAtTheStartAndTheEndOnly) {
    struct Case {
        int level, wantPage, wantShow;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{101, 3, 1}, Case{2, 2, 0}, Case{100, 2, 0}}) {
        TSpieler p;
        p.StoryPage = 2;
        p.isStoryPageShow = 1;
        p.Level = c.level;
        p.checkStoryPage();
        EXPECT_EQ(p.StoryPage, c.wantPage) << c.level;
        EXPECT_EQ(p.isStoryPageShow, c.wantShow) << c.level;
    }
}

// Levels 1 to 101 map as (level - 1) / 10 + 1, so 10 gives 1, 11 gives 2 and 101 gives 11. Level
// 0, negative levels and 102 fall back to 1.
TEST_F(ProfileTest, EpisodeIsTheWeekOfTheStoryLevel) {
    const std::pair<int, int> cases[] = {{0, 1},    {1, 1},    {10, 1},  {11, 2},
                                         {100, 10}, {101, 11}, {102, 1}, {-3, 1}};
    for (auto [level, week] : cases) {
        TSpieler p;
        p.StoryLevel = level;
        EXPECT_EQ(p.getEpisode(), week) << level;
    }
}

// The first call books 100 + 40 = 140 and zeroes LevelPoints, so the second call adds nothing. The
// counters, destroyed items and the resume snapshot end cleared.
TEST_F(ProfileTest, LevelDoneBooksThePointsOnce) {
    TSpieler p;
    p.Erase();
    p.StoryPoints = 100;
    p.LevelPoints = 40;
    p.time = 9;
    p.anzItems = p.anzMoss = p.anzKaefer = 3;
    p.itemsDestroyed[5] = 2;
    p.isResume = 1;
    p.LevelDone();
    p.LevelDone();
    EXPECT_EQ(p.StoryPoints, 140);
    EXPECT_EQ(p.LevelPoints, 0);
    EXPECT_EQ(p.time, 0);
    EXPECT_EQ(p.anzItems + p.anzMoss + p.anzKaefer, 0);
    EXPECT_EQ(p.itemsDestroyed[5], 0);
    EXPECT_EQ(p.isResume, 0);
    EXPECT_EQ(p.resumeLevel, -1);
}

TEST_F(ProfileTest, GoalsLeftAndLevelDoneTest) {
    TSpieler p;
    // Level 7's goals by kind: kind 1 needs 10 with 3 destroyed, so 7 are left. Kind 3 needs 4
    // with 6 destroyed, which gives 0 rather than -2.
    p.itemsToDestroyData[7] = {0, 10, 0, 4, 0, 1};
    p.itemsDestroyed = {0, 3, 5, 6, 0, 1};
    // Kind 0 and kinds beyond the six entries, such as 6, 10 and 999, report 0 left.
    const std::pair<int, int> left[] = {{1, 7}, {2, 0},  {3, 0}, {5, 0},
                                        {6, 0}, {10, 0}, {0, 0}, {999, 0}};
    for (auto [kind, want] : left)
        EXPECT_EQ(p.getItemsLeftToDestroy(7, kind), want) << kind;
    EXPECT_EQ(p.isAllItemsDestroyed(7), 0);
    EXPECT_EQ(p.isItemsDestroyed(7, 1), 0);
    EXPECT_EQ(p.isItemsDestroyed(7, 3), 1);
    // Ten of kind 1 meets the last open goal, so the whole level counts as done.
    p.itemsDestroyed[1] = 10;
    EXPECT_EQ(p.isAllItemsDestroyed(7), 1);
    EXPECT_EQ(p.isAllItemsDestroyed(8), 1); // all goals 0
    // Levels outside the table have no goals.
    EXPECT_EQ(p.getItemsLeftToDestroy(101, 1), 0);
    EXPECT_EQ(p.getItemsLeftToDestroy(-1, 1), 0);
}

// The file holds 100 levels of five little-endian 32-bit goals, level after level, so the value n
// * 10 + k lands in row n, column k. Row 0 stays empty. The saved copy is exactly the first 2000
// bytes (100 × 5 × 4), without the two trailing values.
TEST_F(ProfileTest, GoalTableIsReadLevelMajor) {
    std::string table;
    for (int n = 1; n <= 100; ++n)
        for (int k = 1; k <= 5; ++k)
            table += le32({n * 10 + k});
    table += le32({-7, -7});
    temp.writeFile("goals.lvl", table);
    TSpieler p;
    p.loadAllItemsToDestroyFromDisk(temp.text("goals.lvl"));
    EXPECT_EQ(p.itemsToDestroyData[1][1], 11);
    EXPECT_EQ(p.itemsToDestroyData[42][3], 423);
    EXPECT_EQ(p.itemsToDestroyData[100][5], 1005);
    EXPECT_EQ(p.itemsToDestroyData[0][1], 0);

    p.saveAllItemsToDestroyToDisk(temp.text("copy.lvl"));
    EXPECT_EQ(temp.readFile("copy.lvl"), table.substr(0, 2000));

    // A short table keeps the goals it holds; the others are 0.
    temp.writeFile("short.lvl", table.substr(0, 2 * 5 * 4 + 2));
    p.loadAllItemsToDestroyFromDisk(temp.text("short.lvl"));
    EXPECT_EQ(p.itemsToDestroyData[2][5], 25);
    EXPECT_EQ(p.itemsToDestroyData[3][1], 0);
    p.loadAllItemsToDestroyFromDisk(temp.text("missing.lvl"));
    EXPECT_EQ(p.itemsToDestroyData[1][1], 0);
    const std::string log = traceLog();
    EXPECT_NE(log.find("-> loadAllItemsToDestroyFromDisk("), std::string::npos);
    EXPECT_NE(log.find("Zieltabelle fehlt oder ist zu kurz"), std::string::npos);
}

} // namespace
