// Best times and champions: their files and the ranking of the slots.
#include "app/champions.h"
#include "tests/app/saves_fixture.h"

namespace {

using BestTimesTest = SavesFixture;

// Builds one 16-byte record: the time as four little-endian bytes, then a name of exactly 12
// bytes. A hundred records make 1600 bytes.
std::string record(int32_t time, const std::string& name12) {
    return le32({time}) + name12;
}

// The reset writes all 100 records with time -1 and twelve blanks.
TEST_F(BestTimesTest, ResetWritesAHundredEmptyRecords) {
    reset_besttimes();
    std::string want;
    for (int n = 1; n <= 100; ++n)
        want += record(-1, "            ");
    EXPECT_EQ(saveFile("besttimes.psv"), want);
}

// Record n starts at 16 * (n - 1), so record 100 starts at 1584. Short names are padded with
// blanks and long ones cut to 12, so "_UNDEF_noname" is stored as "_UNDEF_nonam".
TEST_F(BestTimesTest, NamesAreStoredInTwelveBytes) {
    reset_besttimes();
    gBestTime[1] = 61;
    gBestName[1] = u"Klaus";
    gBestTime[2] = 7;
    gBestName[2] = u"Zwoelf Zeich";
    gBestTime[100] = 300;
    gBestName[100] = u"_UNDEF_noname";
    save_besttimes();
    const std::string bytes = saveFile("besttimes.psv");
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(bytes.substr(0, 16), record(61, "Klaus       "));
    EXPECT_EQ(bytes.substr(16, 16), record(7, "Zwoelf Zeich"));
    EXPECT_EQ(bytes.substr(32, 16), record(-1, "            "));
    EXPECT_EQ(bytes.substr(1584, 16), record(300, "_UNDEF_nonam"));
    // Saving also pads the name held in memory. Loading trims the trailing blanks again.
    EXPECT_EQ(gBestName[1], u"Klaus       ");

    gBestName[1] = u"x";
    load_besttimes();
    EXPECT_EQ(gBestTime[1], 61);
    EXPECT_EQ(gBestName[1], u"Klaus");
    EXPECT_EQ(gBestName[2], u"Zwoelf Zeich");
    EXPECT_EQ(gBestTime[100], 300);
    EXPECT_EQ(gBestName[100], u"_UNDEF_nonam");
}

// The file holds two whole records and four bytes more. The two records are read, and the time -9
// is raised to -1. The half record and all later slots become time -1 with an empty name. The file
// itself is left as it was.
TEST_F(BestTimesTest, ShortOrDamagedFilesKeepWhatTheyHold) {
    const std::string twoAndAHalf =
        record(42, "Eva         ") + record(-9, "Max         ") + record(5, "Ha");
    writeSaveFile("besttimes.psv", twoAndAHalf);
    for (int n = 1; n <= 100; ++n)
        gBestTime[n] = 1;
    load_besttimes();
    EXPECT_EQ(gBestTime[1], 42);
    EXPECT_EQ(gBestName[1], u"Eva");
    EXPECT_EQ(gBestTime[2], -1); // below -1
    EXPECT_EQ(gBestName[2], u"Max");
    for (int n = 3; n <= 100; ++n) {
        ASSERT_EQ(gBestTime[n], -1) << n;
        ASSERT_EQ(gBestName[n], u"") << n;
    }
    EXPECT_EQ(saveFile("besttimes.psv"), twoAndAHalf);
}

// A missing file gives the reset values and is written out with all 1600 bytes.
TEST_F(BestTimesTest, MissingFileIsResetAndWritten) {
    gBestTime[4] = 10;
    load_besttimes();
    EXPECT_EQ(gBestTime[4], -1);
    EXPECT_EQ(saveFile("besttimes.psv").size(), 1600u);
}

// Slots are ranked by StoryLevel from highest to lowest, and A (slot 1) comes before C (slot 3) at
// the same level. The five slots at level 0 fill ranks 4 to 8. The slot at level 122 is not ranked
// by its level, and rank 9 shows -1.
TEST_F(BestTimesTest, ChampionListRanksSlotsByStoryLevel) {
    for (int s = 1; s <= 9; ++s)
        gPlayers[s]->StoryLevel = 0;
    gPlayers[1]->StoryLevel = 5;
    gPlayers[1]->name = u"A";
    gPlayers[2]->StoryLevel = 12;
    gPlayers[2]->name = u"B";
    gPlayers[2]->StoryPoints = 777;
    gPlayers[3]->StoryLevel = 5;
    gPlayers[3]->name = u"C";
    gPlayers[4]->StoryLevel = 122; // outside the ranking
    build_champion_list();
    EXPECT_EQ(gRankName[1], u"B");
    EXPECT_EQ(gRankLevel[1], 12);
    EXPECT_EQ(gRankPoints[1], 777);
    EXPECT_EQ(gRankName[2], u"A");
    EXPECT_EQ(gRankName[3], u"C");
    EXPECT_EQ(gRankLevel[4], 0); // the free slots follow
    EXPECT_EQ(gRankLevel[8], 0);
    EXPECT_EQ(gRankLevel[9], -1);
}

// Ranks 1..10 start at 900 down to 0. 700 points go in below the equal 700 at rank 3, so
// gChampRank is 4. The old ranks shift down by one and the 0 drops off. The file is 10 records of
// 20 bytes (points, level and a 12-byte name), so rank 4 starts at 60. A player with 0 points gets
// rank 0.
TEST_F(BestTimesTest, ChampionsInsertBelowEqualScoresAndRoundTrip) {
    reset_champions();
    for (int r = 1; r <= 10; ++r)
        gChampPoints[r] = 1000 - 100 * r;
    gCurPl = 2;
    gPlayers[2]->StoryPoints = 700;
    gPlayers[2]->resumeLevel = 31;
    gPlayers[2]->name = u"Gretel";
    checkchampions(0);
    EXPECT_EQ(gChampRank, 4);
    EXPECT_EQ(gChampPoints[3], 700);
    EXPECT_EQ(gChampPoints[4], 700);
    EXPECT_EQ(gChampLevel[4], 31);
    EXPECT_EQ(gChampPoints[5], 600);
    EXPECT_EQ(gChampPoints[10], 100);

    const std::string bytes = saveFile("adchampions.psv");
    ASSERT_EQ(bytes.size(), 200u);
    EXPECT_EQ(bytes.substr(60, 20), le32({700, 31}) + "Gretel      ");

    reset_champions();
    loadchampions();
    EXPECT_EQ(gChampPoints[4], 700);
    EXPECT_EQ(gChampName[4], u"Gretel");
    EXPECT_EQ(gChampName[1], u"");

    gPlayers[2]->StoryPoints = 0;
    checkchampions(0);
    EXPECT_EQ(gChampRank, 0);
}

} // namespace
