// The profile file: its byte layout, round trips with the resume snapshot,
// and how missing or damaged files are read.
#include "tests/app/saves_fixture.h"

namespace {

using ProfileFileTest = SavesFixture;

// Gives the profile in slot n; the fixture creates slots 0..9.
TSpieler& slot(int n) {
    return *gPlayers[n];
}

// A freshly erased profile is 1851 integers, 7404 bytes, with no name bytes. Saving also sets
// isAlreadySaved to 1.
TEST_F(ProfileFileTest, ErasedProfileIsWrittenAsTheFreshLayout) {
    slot(1).Erase();
    slot(1).SaveToDisk();
    EXPECT_EQ(saveFile("players1.psv"), ProfileImage::fresh().bytes());
    EXPECT_EQ(slot(1).isAlreadySaved, 1);
}

// Header integer i lies at 4 * i, so StoryPoints (index 2) is at 8 and resumeGTGameType (index 9)
// is at 36. Records start at 72 and are 28 bytes each, so record 260 is at 7324. Goal counts start
// at 7352 and charges at 7372. The name length is at 7400 and the name at 7404, with "  Ida  "
// stored trimmed as 3 bytes.
TEST_F(ProfileFileTest, FieldsLieAtTheirOffsets) {
    TSpieler& p = slot(2);
    p.Erase();
    p.StoryPoints = 1234;
    p.resumePoints = 55;
    p.resumeLevel = 66;
    p.resumeTime = 77;
    p.resumeGTGameType = 2;
    p.resumeItemKaefCol[1] = 4;
    p.resumeCellMoss[260] = 1;
    p.resumeItemsDestroyed[5] = 9;
    p.pusoll[7] = 8;
    p.name = u"  Ida  ";
    p.SaveToDisk();

    const std::string bytes = saveFile("players2.psv");
    ASSERT_EQ(bytes.size(), 7404u + 3u);
    EXPECT_EQ(le32At(bytes, 8), 1234);
    EXPECT_EQ(le32At(bytes, 24), 55);
    EXPECT_EQ(le32At(bytes, 28), 66);
    EXPECT_EQ(le32At(bytes, 32), 77);
    EXPECT_EQ(le32At(bytes, 36), 2);
    EXPECT_EQ(le32At(bytes, 72 + 6 * 4), 4);
    EXPECT_EQ(le32At(bytes, 72 + 259 * 28), 1);
    EXPECT_EQ(le32At(bytes, 7352 + 16), 9);
    EXPECT_EQ(le32At(bytes, 7372 + 24), 8);
    EXPECT_EQ(le32At(bytes, 7400), 3);
    EXPECT_EQ(bytes.substr(7404), "Ida");
}

// SuspendLevel copies the level state and the board tables into the resume fields, and the profile
// is saved. The board is cleared, and another slot is pointed at the same file and loads it.
TEST_F(ProfileFileTest, SuspendedProfileRoundTripsFieldForField) {
    TSpieler& p = slot(3);
    p.Erase();
    p.name = u"Hannelore";
    p.StoryPage = 2;
    p.StoryLevel = 42;
    p.StoryPoints = 98765;
    p.isStoryFinished = 0;
    p.Level = 40;
    p.LevelPoints = 310;
    p.time = 95;
    p.gtGameType = 1;
    p.isHelp = 0;
    p.isIntroDone = 1;
    p.anzItems = 12;
    p.anzMoss = 3;
    p.anzKaefer = 1;
    p.skipfill = 17;
    for (int j = 1; j <= 7; ++j)
        p.pusoll[j] = 10 * j;
    for (int k = 1; k <= 5; ++k)
        p.itemsDestroyed[k] = k + 20;
    for (int i = 1; i <= 260; ++i) {
        gCellMoss[i] = i % 2;
        gCellStone[i] = i % 3 == 0;
        gCellDoor[i] = i % 5 == 0;
    }
    // There are 150 items with kinds 1..5 and colour -1. Item 9 is a beetle with colour 4, and
    // items 10 and 11 are a floor and a door.
    for (int i = 1; i <= 150; ++i) {
        gItemX[i] = 80 + i;
        gItemY[i] = 76 + 2 * i;
        gItemA[i] = i % 5 + 1;
        gItemKaefCol[i] = -1;
    }
    gItemA[9] = kindKaefer;
    gItemKaefCol[9] = 4;
    gItemA[10] = kindFloor;
    gItemA[11] = kindDoor;
    p.SuspendLevel();
    p.SaveToDisk();
    // The copy is taken after saving, so the loaded snapshot is compared with what SuspendLevel
    // built in memory.
    const TSpieler saved = p;

    for (int* table : {gCellMoss, gCellStone, gCellDoor, gItemX, gItemY, gItemA, gItemKaefCol})
        std::memset(table, 0, sizeof(int) * 261);
    TSpieler& q = slot(4);
    q.setUrl(p.url);
    q.LoadFromDisk();

    EXPECT_EQ(q.name, u"Hannelore");
    EXPECT_EQ(q.StoryPage, 2);
    EXPECT_EQ(q.StoryLevel, 42);
    EXPECT_EQ(q.StoryPoints, 98765);
    EXPECT_EQ(q.isStoryFinished, 0);
    EXPECT_EQ(q.Level, 40);
    // Suspending gives isResume 1, and the resume level and points come from Level 40 and
    // LevelPoints 310.
    EXPECT_EQ(q.isResume, 1);
    EXPECT_EQ(q.resumeLevel, 40);
    EXPECT_EQ(q.resumePoints, 310);
    EXPECT_EQ(q.resumeTime, 95);
    EXPECT_EQ(q.resumeGTGameType, 1);
    EXPECT_EQ(q.isIntroDone, 1);
    EXPECT_EQ(q.gtGameType, 1);
    EXPECT_EQ(q.time, 95);
    EXPECT_EQ(q.isHelp, 0);
    EXPECT_EQ(q.anzItems, 12);
    EXPECT_EQ(q.anzMoss, 3);
    EXPECT_EQ(q.anzKaefer, 1);
    EXPECT_EQ(q.skipfill, 17);
    EXPECT_EQ(q.pusoll, saved.pusoll);
    EXPECT_EQ(q.resumeCellMoss, saved.resumeCellMoss);
    EXPECT_EQ(q.resumeCellStone, saved.resumeCellStone);
    EXPECT_EQ(q.resumeCellDoor, saved.resumeCellDoor);
    EXPECT_EQ(q.resumeItemX, saved.resumeItemX);
    EXPECT_EQ(q.resumeItemY, saved.resumeItemY);
    EXPECT_EQ(q.resumeItemA, saved.resumeItemA);
    EXPECT_EQ(q.resumeItemKaefCol, saved.resumeItemKaefCol);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(q.resumeItemsDestroyed[k], k + 20);
        EXPECT_EQ(q.itemsDestroyed[k], k + 20);
    }
    // Loading puts the snapshot onto the board as well.
    for (int i = 1; i <= 260; ++i) {
        ASSERT_EQ(gCellMoss[i], saved.resumeCellMoss[i]) << i;
        ASSERT_EQ(gCellStone[i], saved.resumeCellStone[i]) << i;
        ASSERT_EQ(gCellDoor[i], saved.resumeCellDoor[i]) << i;
        ASSERT_EQ(gItemX[i], saved.resumeItemX[i]) << i;
        ASSERT_EQ(gItemY[i], saved.resumeItemY[i]) << i;
        ASSERT_EQ(gItemA[i], saved.resumeItemA[i]) << i;
        ASSERT_EQ(gItemKaefCol[i], saved.resumeItemKaefCol[i]) << i;
    }
    EXPECT_EQ(gItemKaefCol[9], 4);
}

// Names are trimmed before saving, so the file is 7404 bytes plus the trimmed length. A blank name
// stores no bytes, and a tab counts as blank.
TEST_F(ProfileFileTest, EmptyAndBlankNamesAreStoredTrimmed) {
    const std::pair<Text, Text> cases[] = {{u"", u""}, {u"   ", u""}, {u" Bo b\t", u"Bo b"}};
    for (const auto& [stored, read] : cases) {
        slot(1).Erase();
        slot(1).name = stored;
        slot(1).SaveToDisk();
        EXPECT_EQ(saveFile("players1.psv").size(), 7404u + read.size());
        slot(1).name = u"x";
        slot(1).LoadFromDisk();
        EXPECT_EQ(slot(1).name, read);
    }
}

// What a damaged file gives; `expect` checks the profile after loading.
struct DamagedCase {
    const char* what;
    std::string file;
    // When erased is true, the whole profile must be reset; otherwise expect checks the fields the
    // damage touched.
    bool erased; // the profile holds Erase's values
    std::function<void(const TSpieler&)> expect;
};

// Builds a fresh image with StoryLevel 20, Level 15 and StoryPoints 700, then applies the change.
// A StoryPoints of 700 after loading shows the file was read and not erased.
std::string fileWith(const std::function<void(ProfileImage&)>& change) {
    ProfileImage p = ProfileImage::fresh();
    p.header(1) = 20;  // StoryLevel
    p.header(4) = 15;  // Level
    p.header(2) = 700; // StoryPoints
    change(p);
    return p.bytes();
}

// Each case loads over a stale name and StoryPoints 5. Files that are short, or whose name length
// is negative or too large, give a fully erased profile. The file is never rewritten, and the
// damage line appears in the trace.
TEST_F(ProfileFileTest, DamagedFilesAreReadSafelyAndNotRewritten) {
    const std::string complete = fileWith([](ProfileImage&) {});
    const DamagedCase cases[] = {
        {"empty", "", true, nullptr},
        {"one byte short", complete.substr(0, 7403), true, nullptr},
        {"only the header", complete.substr(0, 72), true, nullptr},
        {"name length 2^31-1", fileWith([](ProfileImage& p) { p.length() = 2147483647; }), true,
         nullptr},
        {"name length beyond the end", fileWith([](ProfileImage& p) {
             // Three name bytes with a stated length of 5 run past the end of the file, so the
             // profile is erased.
             p.length() = 5;
             p.name = "Tim";
         }),
         true, nullptr},
        {"negative name length", fileWith([](ProfileImage& p) { p.length() = -1; }), true, nullptr},
        {"bytes after the name", fileWith([](ProfileImage& p) {
             // With length 3 and five bytes present, the name is read as "Tim" and the extra bytes
             // are ignored.
             p.length() = 3;
             p.name = "Timmy";
         }),
         false, [](const TSpieler& p) { EXPECT_EQ(p.name, u"Tim"); }},
        {"level 0", fileWith([](ProfileImage& p) { p.header(4) = 0; }), false,
         [](const TSpieler& p) { EXPECT_EQ(p.Level, 20); }},
        {"level 101", fileWith([](ProfileImage& p) { p.header(4) = 101; }), false,
         [](const TSpieler& p) { EXPECT_EQ(p.Level, 101); }},
        {"level 102", fileWith([](ProfileImage& p) { p.header(4) = 102; }), false,
         [](const TSpieler& p) { EXPECT_EQ(p.Level, 20); }},
        {"story level 0", fileWith([](ProfileImage& p) {
             // Story level 0 becomes 1, and Level 0 then becomes 1 as well. In the single case
             // above, Level 0 took the StoryLevel of 20.
             p.header(1) = 0;
             p.header(4) = 0;
         }),
         false,
         [](const TSpieler& p) {
             EXPECT_EQ(p.StoryLevel, 1);
             EXPECT_EQ(p.Level, 1);
         }},
        {"story level 500", fileWith([](ProfileImage& p) { p.header(1) = 500; }), false,
         [](const TSpieler& p) { EXPECT_EQ(p.StoryLevel, 100); }},
        {"game types out of range", fileWith([](ProfileImage& p) {
             // Game type 0 in header 11 and 7 in header 9 both read as 3.
             p.header(11) = 0;
             p.header(9) = 7;
         }),
         false,
         [](const TSpieler& p) {
             EXPECT_EQ(p.gtGameType, 3);
             EXPECT_EQ(p.resumeGTGameType, 3);
         }},
        {"suspended level 0", fileWith([](ProfileImage& p) {
             // A suspended snapshot whose resumeLevel is 0 is dropped whole: isResume 0,
             // resumeLevel -1, and the points and goal counts cleared.
             p.header(5) = 1;
             p.header(7) = 0;
             p.header(6) = 40;
             p.goalCount(1) = 6;
         }),
         false,
         [](const TSpieler& p) {
             EXPECT_EQ(p.isResume, 0);
             EXPECT_EQ(p.resumeLevel, -1);
             EXPECT_EQ(p.resumePoints, 0);
             EXPECT_EQ(p.itemsDestroyed[1], 0);
         }},
        {"item kinds 30 and 999 in the snapshot", fileWith([](ProfileImage& p) {
             p.header(5) = 1;
             p.header(7) = 15;
             // Item kinds 30 and -4 are cleared to 0, while 999 and 18 are kept. The same values
             // reach gItemA.
             p.record(1, 5) = 30;
             p.record(2, 5) = 999;
             p.record(3, 5) = 18;
             p.record(4, 5) = -4;
         }),
         false,
         [](const TSpieler& p) {
             EXPECT_EQ(p.isResume, 1);
             EXPECT_EQ(p.resumeItemA[1], 0);
             EXPECT_EQ(p.resumeItemA[2], 999);
             EXPECT_EQ(p.resumeItemA[3], 18);
             EXPECT_EQ(p.resumeItemA[4], 0);
             EXPECT_EQ(gItemA[1], 0);
             EXPECT_EQ(gItemA[2], 999);
         }},
        {"beetle colours out of range", fileWith([](ProfileImage& p) {
             for (int i : {1, 2, 3})
                 p.record(i, 5) = kindKaefer;
             // Beetle colours -1 and 5 become 1 and colour 4 is kept. A non-beetle keeps its -1.
             p.record(1, 6) = -1;
             p.record(2, 6) = 5;
             p.record(3, 6) = 4;
             p.record(4, 6) = -1; // no beetle: the colour stays
         }),
         false,
         [](const TSpieler& p) {
             EXPECT_EQ(p.resumeItemKaefCol[1], 1);
             EXPECT_EQ(p.resumeItemKaefCol[2], 1);
             EXPECT_EQ(p.resumeItemKaefCol[3], 4);
             EXPECT_EQ(p.resumeItemKaefCol[4], -1);
             EXPECT_EQ(gItemKaefCol[1], 1);
         }},
        {"items beyond slot 150", fileWith([](ProfileImage& p) {
             // Record 151 loses its item fields, while its moss field stays 1. Record 150 keeps
             // its kind.
             for (int f = 0; f < 7; ++f)
                 p.record(151, f) = 1;
             p.record(150, 5) = 3;
         }),
         false,
         [](const TSpieler& p) {
             EXPECT_EQ(p.resumeItemA[150], 3);
             EXPECT_EQ(p.resumeItemA[151], 0);
             EXPECT_EQ(p.resumeItemX[151], 0);
             EXPECT_EQ(p.resumeItemKaefCol[151], 0);
             EXPECT_EQ(p.resumeCellMoss[151], 1);
             EXPECT_EQ(gItemA[151], 0);
         }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeSaveFile("players5.psv", c.file);
        TSpieler& p = slot(5);
        p.Erase();
        p.name = u"stale";
        p.StoryPoints = 5;
        p.LoadFromDisk();
        if (c.erased) {
            EXPECT_EQ(p.name, u"");
            EXPECT_EQ(p.StoryPoints, 0);
            EXPECT_EQ(p.StoryLevel, 1);
            EXPECT_EQ(p.Level, 1);
            EXPECT_EQ(p.gtGameType, 3);
        } else {
            EXPECT_EQ(p.StoryPoints, 700);
            c.expect(p);
        }
        EXPECT_EQ(saveFile("players5.psv"), c.file);
    }
    EXPECT_NE(traceLog().find("Spielstand beschaedigt"), std::string::npos);
}

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A name of megabytes was read whole, and the menu then measured it every
// frame; a name is cut at 255 characters and the rest of the file not read.
TEST_F(ProfileFileTest, LongNamesAreCutAt255CharactersAndTheFileIsKept) {
    // Names longer than 255 characters are cut to 255, and each cut traces one line. 250 letters
    // followed by blanks trim to 250. No damage line is traced, and the file is kept unchanged.
    struct NameCase {
        const char* what;
        std::string name;
        size_t read; // characters of the name read back
    };
    const NameCase cases[] = {
        {"12 characters", "Kristina Bob", 12},
        {"255 characters", std::string(255, 'a'), 255},
        {"256 characters", std::string(256, 'b'), 255},
        {"8 MB", std::string(8 << 20, 'c'), 255},
        {"blanks after 250 characters", std::string(250, 'd') + std::string(300, ' ') + "e", 250},
    };
    size_t cut = 0;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = fileWith([&](ProfileImage& p) {
            p.name = c.name;
            p.length() = static_cast<int32_t>(c.name.size());
        });
        cut += c.name.size() > 255;
        writeSaveFile("players3.psv", file);
        slot(3).name = u"stale";
        slot(3).LoadFromDisk();
        EXPECT_EQ(slot(3).name.size(), c.read);
        EXPECT_EQ(slot(3).name, fromUtf8(c.name.substr(0, c.read)));
        EXPECT_EQ(slot(3).StoryPoints, 700) << "the rest of the profile is read";
        EXPECT_EQ(saveFile("players3.psv"), file) << "the file stays until the slot is saved";
    }
    const std::string log = traceLog();
    EXPECT_EQ(count_of(log, "Spielername zu lang, gekuerzt: "), cut);
    EXPECT_EQ(count_of(log, "Spielstand beschaedigt"), 0u);
    EXPECT_EQ(count_of(log, "Spielstand mit unmoeglichen Werten"), 0u);
}

// A missing file erases the slot and writes the fresh layout.
TEST_F(ProfileFileTest, MissingFileResetsTheSlotAndWritesIt) {
    slot(6).name = u"gone";
    slot(6).LoadFromDisk();
    EXPECT_EQ(slot(6).name, u"");
    EXPECT_EQ(slot(6).StoryLevel, 1);
    EXPECT_EQ(saveFile("players6.psv"), ProfileImage::fresh().bytes());
}

// The live level state and board are overwritten after suspending, so every check shows
// ContinueLevel restored the snapshot. isResume goes back to 0, and the trace holds the entry,
// load and exit lines.
TEST_F(ProfileFileTest, SuspendThenContinueRestoresLevelAndBoard) {
    TSpieler& p = slot(1);
    p.Erase();
    p.Level = 12;
    p.LevelPoints = 450;
    p.time = 61;
    p.gtGameType = 2;
    p.itemsDestroyed[3] = 7;
    gCellMoss[5] = 1;
    gCellStone[6] = 1;
    gCellDoor[7] = 1;
    gItemX[2] = 128;
    gItemY[2] = 172;
    gItemA[2] = kindKaefer;
    gItemKaefCol[2] = 3;
    gItemA[3] = kindBomb;
    gItemKaefCol[3] = -1;
    p.SuspendLevel();
    EXPECT_EQ(p.isResume, 1);

    p.Level = 1;
    p.LevelPoints = 0;
    p.time = 0;
    p.gtGameType = 3;
    p.itemsDestroyed[3] = 0;
    for (int* table : {gCellMoss, gCellStone, gCellDoor, gItemX, gItemY, gItemA, gItemKaefCol})
        std::memset(table, 0, sizeof(int) * 261);
    p.ContinueLevel();

    EXPECT_EQ(p.isResume, 0);
    EXPECT_EQ(p.Level, 12);
    EXPECT_EQ(p.LevelPoints, 450);
    EXPECT_EQ(p.time, 61);
    EXPECT_EQ(p.gtGameType, 2);
    EXPECT_EQ(p.itemsDestroyed[3], 7);
    EXPECT_EQ(gCellMoss[5], 1);
    EXPECT_EQ(gCellStone[6], 1);
    EXPECT_EQ(gCellDoor[7], 1);
    EXPECT_EQ(gItemX[2], 128);
    EXPECT_EQ(gItemY[2], 172);
    EXPECT_EQ(gItemA[2], kindKaefer);
    EXPECT_EQ(gItemKaefCol[2], 3);
    EXPECT_EQ(gItemA[3], kindBomb);
    EXPECT_EQ(gItemKaefCol[3], -1);

    const std::string log = traceLog();
    EXPECT_NE(log.find("-> RV_TSPieler.ResumeLevel()"), std::string::npos);
    EXPECT_NE(log.find("Level Resumedaten geladen"), std::string::npos);
    EXPECT_NE(log.find("<- RV_TSPieler.ResumeLevel()"), std::string::npos);
}

// ContinueLevel gives the board the same treatment as loading: kind 30 is cleared, beetle colour 9
// becomes 1, and item slot 200 is emptied in both kind and x.
TEST_F(ProfileFileTest, ContinueLevelClearsItemsTheBoardCannotShow) {
    TSpieler& p = slot(1);
    p.Erase();
    p.resumeLevel = 3;
    p.resumeGTGameType = 3;
    p.resumeItemA[1] = 30;
    p.resumeItemA[2] = kindKaefer;
    p.resumeItemKaefCol[2] = 9;
    p.resumeItemA[200] = 1;
    p.resumeItemX[200] = 80;
    p.ContinueLevel();
    EXPECT_EQ(gItemA[1], 0);
    EXPECT_EQ(gItemKaefCol[2], 1);
    EXPECT_EQ(gItemA[200], 0);
    EXPECT_EQ(gItemX[200], 0);
}

} // namespace
