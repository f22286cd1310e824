// Settings: the file "settings.txt", its reset values and how damaged or
// missing lines are read.
#include "tests/app/saves_fixture.h"

namespace {

// One settings file and the values reading it must give. damaged says whether this read must trace
// the damage line.
struct SettingsCase {
    const char* what;
    std::string file;
    int fullscreen, music, sound, curPl, language, background;
    bool damaged; // traced as damaged
};

class ConfigTest : public SavesFixture {
  protected:
    // Reads `c.file` as the settings: the values it gives, and the file kept.
    void expect_read(const SettingsCase& c) {
        // gConfig is rebuilt from scratch so values from an earlier case cannot pass a check.
        // gCurPl starts at 4, so a case expecting -1 shows that the read overwrote it.
        writeSaveFile("settings.txt", c.file);
        gConfig = TConfig();
        gConfig.setUrl(gSaveDir + u"settings.txt");
        gCurPl = 4;
        gConfig.LoadFromDisk();
        EXPECT_EQ(gConfig.fullscreen, c.fullscreen);
        // The second line sets both the target and the current music volume.
        EXPECT_EQ(gConfig.musiklautsoll, c.music);
        EXPECT_EQ(gConfig.musiklaut, c.music);
        EXPECT_EQ(gConfig.soundlaut, c.sound);
        EXPECT_EQ(gCurPl, c.curPl);
        EXPECT_EQ(gConfig.sprache, c.language);
        EXPECT_EQ(gConfig.aktmenubg, c.background);
        EXPECT_EQ(saveFile("settings.txt"), c.file) << "the file stays until a normal save";
    }
    // The lines of `log` that hold `text`.
    static size_t traced(const std::string& log, const std::string& text) {
        size_t n = 0;
        // Each search resumes one character after the last hit, so overlapping hits are counted
        // too.
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
};

// The reset values are written in order: full screen 1, music 140, sound 210, player -1, language
// 0, background 5. The seventh line is the music volume in effect (77), not the target. Reading
// back takes the volume from the second line, so the seventh line is not read.
TEST_F(ConfigTest, ResetAndSaveWriteTheSevenLinesWithTheVolumeInEffect) {
    gConfig.musiklaut = 77;
    gConfig.Reset();
    gConfig.SaveToDisk();
    EXPECT_EQ(saveFile("settings.txt"), "1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n77\r\n");
    EXPECT_FALSE(saveFileExists("settings.txt.tmp"));

    gConfig.LoadFromDisk();
    EXPECT_EQ(gConfig.musiklaut, 140);
    EXPECT_EQ(gCurPl, -1);
}

TEST_F(ConfigTest, SavedValuesReadBack) {
    gConfig.fullscreen = 0;
    gConfig.musiklautsoll = 33;
    gConfig.soundlaut = 280;
    gConfig.sprache = 2;
    gConfig.aktmenubg = 4;
    gCurPl = 7;
    gConfig.SaveToDisk();

    gConfig = TConfig();
    gConfig.setUrl(gSaveDir + u"settings.txt");
    gCurPl = -1;
    gConfig.LoadFromDisk();
    EXPECT_EQ(gConfig.fullscreen, 0);
    EXPECT_EQ(gConfig.musiklautsoll, 33);
    EXPECT_EQ(gConfig.musiklaut, 33);
    EXPECT_EQ(gConfig.soundlaut, 280);
    EXPECT_EQ(gCurPl, 7);
    EXPECT_EQ(gConfig.sprache, 2);
    EXPECT_EQ(gConfig.aktmenubg, 4);
}

// A leading blank and a trailing letter still give 42. Player 0, 10 or "abc" reads as -1 and
// counts as damaged. Full screen 2 reads as 0. Music 600 is held to 280 and sound -5 to 0. Missing
// lines take the reset values. Player -1 and LF line ends are not damage.
TEST_F(ConfigTest, FilesAreReadIntoSafeValuesAndNotRewritten) {
    const SettingsCase cases[] = {
        {"complete", "0\r\n100\r\n50\r\n3\r\n1\r\n2\r\n999\r\n", 0, 100, 50, 3, 1, 2, false},
        {"LF line ends", "0\n100\n50\n3\n1\n2\n", 0, 100, 50, 3, 1, 2, false},
        {"blank, digits and a letter", "1\r\n 42x\r\n7\r\n9\r\n0\r\n5\r\n", 1, 42, 7, 9, 0, 5,
         false},
        {"player 0", "1\r\n140\r\n210\r\n0\r\n0\r\n5\r\n", 1, 140, 210, -1, 0, 5, true},
        {"player 10", "1\r\n140\r\n210\r\n10\r\n0\r\n5\r\n", 1, 140, 210, -1, 0, 5, true},
        {"player abc", "1\r\n140\r\n210\r\nabc\r\n0\r\n5\r\n", 1, 140, 210, -1, 0, 5, true},
        {"full screen 2", "2\r\n140\r\n210\r\n1\r\n0\r\n5\r\n", 0, 140, 210, 1, 0, 5, true},
        {"volumes out of range", "1\r\n600\r\n-5\r\n1\r\n0\r\n5\r\n", 1, 280, 0, 1, 0, 5, true},
        {"lines missing at the end", "0\r\n20\r\n30\r\n", 0, 20, 30, -1, 0, 5, true},
        {"empty", "", 1, 140, 210, -1, 0, 5, true},
        {"no player", "1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n", 1, 140, 210, -1, 0, 5, false},
    };
    // The sum of the damaged flags must equal the number of damage lines traced.
    size_t damaged = 0;
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        damaged += c.damaged;
        expect_read(c);
    }
    // One trace line for each damaged file.
    EXPECT_EQ(traced(traceLog(), "Konfiguration beschaedigt: "), damaged);
}

// A settings file of 200 MB on one line took seconds and half a gigabyte to
// read; a file beyond 64 KB is damaged and read no further.
TEST_F(ConfigTest, FilesBeyond64KBAreDamagedAndNotReadOn) {
    // Padding the seven lines with 'x' to exactly 65536 bytes is still read. One byte more is too
    // large: every field gets its reset value, and only the size line is traced, not the damage
    // line.
    const std::string lines = "0\r\n100\r\n50\r\n3\r\n1\r\n2\r\n140\r\n";
    const SettingsCase cases[] = {
        {"64 KB with a long last line", lines + std::string(65536 - lines.size(), 'x'), 0, 100, 50,
         3, 1, 2, false},
        {"one byte more", lines + std::string(65537 - lines.size(), 'x'), 1, 140, 210, -1, 0, 5,
         true},
        {"a first line of 1 MB", std::string(1 << 20, '7') + "\r\n" + lines, 1, 140, 210, -1, 0, 5,
         true},
    };
    size_t tooLarge = 0;
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        tooLarge += c.damaged;
        expect_read(c);
    }
    const std::string log = traceLog();
    EXPECT_EQ(traced(log, "Konfiguration zu gross, nicht gelesen: "), tooLarge);
    EXPECT_EQ(traced(log, "Konfiguration beschaedigt"), 0u) << "one line a file";
}

// gCurPl is set to 5 first, so -1 shows that the reset overwrote it. The file is then written with
// 140 as the volume in effect.
TEST_F(ConfigTest, MissingFileGivesResetValuesAndIsWritten) {
    gCurPl = 5;
    gConfig.LoadFromDisk();
    EXPECT_EQ(gConfig.fullscreen, 1);
    EXPECT_EQ(gConfig.musiklautsoll, 140);
    EXPECT_EQ(gConfig.musiklaut, 140);
    EXPECT_EQ(gConfig.soundlaut, 210);
    EXPECT_EQ(gCurPl, -1);
    EXPECT_EQ(gConfig.aktmenubg, 5);
    EXPECT_EQ(saveFile("settings.txt"), "1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n140\r\n");
}

} // namespace
