// A save that cannot be completed leaves the previous file as it was.
#include "tests/app/saves_fixture.h"

#include <filesystem>

namespace {

using WriteFailureTest = SavesFixture;

struct Writer {
    const char* file;
    std::function<void()> save;
};

const Writer kWriters[] = {
    {"settings.txt", [] { gConfig.SaveToDisk(); }},
    {"players1.psv", [] { gPlayers[1]->SaveToDisk(); }},
    {"besttimes.psv", [] { save_besttimes(); }},
};

// Ways the temporary file beside the target can fail.
enum class Failure { CannotCreate, DiskFull };

TEST_F(WriteFailureTest, FailedWriteKeepsThePreviousFileAndTraces) {
    for (const Writer& w : kWriters) {
        for (Failure f : {Failure::CannotCreate, Failure::DiskFull}) {
            SCOPED_TRACE(std::string(w.file) +
                         (f == Failure::DiskFull ? " disk full" : " no temp"));
            const std::string temp_name = std::string(w.file) + ".tmp";
            const std::string temp_path = temp.native("saves/" + temp_name);
            writeSaveFile(w.file, "previous content");
            if (f == Failure::CannotCreate)
                std::filesystem::create_directory(temp_path);
            else
                std::filesystem::create_symlink("/dev/full", temp_path);

            w.save();
            EXPECT_EQ(saveFile(w.file), "previous content");
            if (f == Failure::DiskFull) {
                EXPECT_FALSE(std::filesystem::is_symlink(temp_path));
            }
            std::filesystem::remove_all(temp_path);

            // The next save that can write replaces the file.
            w.save();
            EXPECT_NE(saveFile(w.file), "previous content");
            EXPECT_FALSE(saveFileExists(temp_name));
        }
    }
    const std::string log = traceLog();
    EXPECT_NE(log.find("Speichern fehlgeschlagen (nicht anlegbar): "), std::string::npos);
    EXPECT_NE(log.find("Speichern fehlgeschlagen (unvollstaendig): "), std::string::npos);
    EXPECT_NE(log.find("besttimes.psv"), std::string::npos);
}

TEST_F(WriteFailureTest, WithoutASaveFolderTheGameRunsOnDefaults) {
    gSaveDir = temp.text("nowhere") + u"\\";
    gConfig.setUrl(gSaveDir + u"settings.txt");
    for (int slot = 1; slot <= 9; ++slot)
        gPlayers[slot]->setUrl(gSaveDir + u"players" + intToText(slot) + u".psv");
    gConfig.LoadFromDisk();
    load_all_players();
    load_besttimes();
    gConfig.SaveToDisk();
    save_player(1);

    EXPECT_EQ(gConfig.musiklautsoll, 140);
    EXPECT_EQ(gCurPl, -1);
    EXPECT_EQ(gPlayers[9]->StoryLevel, 1);
    EXPECT_EQ(gBestTime[100], -1);
    EXPECT_FALSE(std::filesystem::exists(temp.native("nowhere")));
    EXPECT_NE(traceLog().find("Speichern fehlgeschlagen"), std::string::npos);
}

} // namespace
