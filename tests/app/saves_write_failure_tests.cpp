// A save that cannot be completed leaves the previous file as it was, and
// something in place of a save file that cannot be read is kept.
#include "tests/app/saves_fixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using WriteFailureTest = SavesFixture;

// Pairs a file in the saves folder with the call that writes it, so each failure case runs against
// the settings, the profile of slot 1 and the best times alike.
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

// While it lives, no file of this process grows beyond a few bytes, as on a
// full disk.
class FullDisk {
  public:
    // Remembers the file-size limit and the SIGXFSZ handler, and ignores that signal so a write
    // past the limit fails with an error instead of ending the process. It then lowers the soft
    // limit to 8 bytes.
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = old_;
        tight.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    // Puts back both the limit and the handler, so later saves in the same test write in full.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    // Not copyable, so the limit and handler are restored exactly once.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// For each writer, a folder at the .tmp path stops the temporary file from being created, while
// the 8-byte limit lets it be created but not filled. Both cases must leave the target's old bytes
// and trace the reason.
TEST_F(WriteFailureTest, FailedWriteKeepsThePreviousFileAndTraces) {
    for (const Writer& w : kWriters) {
        for (Failure f : {Failure::CannotCreate, Failure::DiskFull}) {
            SCOPED_TRACE(std::string(w.file) +
                         (f == Failure::DiskFull ? " disk full" : " no temp"));
            const std::string temp_name = std::string(w.file) + ".tmp";
            const std::string temp_path = temp.native("saves/" + temp_name);
            writeSaveFile(w.file, "previous content");
            if (f == Failure::CannotCreate) {
                // A folder takes the temporary name, so opening that name for writing fails.
                std::filesystem::create_directory(temp_path);
                w.save();
            } else {
                // The limit holds only inside this block, so only the save under it meets the full
                // disk.
                const FullDisk full;
                w.save();
            }
            EXPECT_EQ(saveFile(w.file), "previous content");
            if (f == Failure::DiskFull) {
                // A half-written temporary file is removed, not left beside the target.
                EXPECT_FALSE(std::filesystem::exists(temp_path));
            }
            // Clears the blocking folder; after the disk-full case nothing is there and the call
            // does nothing.
            std::filesystem::remove_all(temp_path);

            // The next save that can write replaces the file.
            w.save();
            EXPECT_NE(saveFile(w.file), "previous content");
            EXPECT_FALSE(saveFileExists(temp_name));
        }
    }
    const std::string log = traceLog();
    // Each kind of failure has its own trace line, and the best-times file name appears in the
    // log.
    EXPECT_NE(log.find("Speichern fehlgeschlagen (nicht anlegbar): "), std::string::npos);
    EXPECT_NE(log.find("Speichern fehlgeschlagen (unvollstaendig): "), std::string::npos);
    EXPECT_NE(log.find("besttimes.psv"), std::string::npos);
}

// A temporary file left from an earlier save, or a link put in its place,
// is removed and never written through; the save lands in a file of its own.
TEST_F(WriteFailureTest, StaleTemporaryFileOrLinkIsNeverWrittenThrough) {
    // A link to a real file, a link to nothing and a leftover partial file each take the .tmp name
    // before the save.
    enum class Stale { LinkToAFile, DanglingLink, OldFile };
    temp.makeDirs("elsewhere");
    for (const Writer& w : kWriters) {
        for (Stale stale : {Stale::LinkToAFile, Stale::DanglingLink, Stale::OldFile}) {
            SCOPED_TRACE(std::string(w.file) + " stale " + std::to_string(static_cast<int>(stale)));
            const std::string temp_path = temp.native("saves/" + std::string(w.file) + ".tmp");
            const std::string victim = temp.native("elsewhere/victim");
            temp.writeFile("elsewhere/victim", "not a save file");
            // Makes sure the link's target is absent, so its existence afterwards would show a
            // write went through the dangling link.
            std::filesystem::remove(temp.native("elsewhere/gone"));
            writeSaveFile(w.file, "previous content");
            if (stale == Stale::LinkToAFile) std::filesystem::create_symlink(victim, temp_path);
            if (stale == Stale::DanglingLink)
                std::filesystem::create_symlink(temp.native("elsewhere/gone"), temp_path);
            if (stale == Stale::OldFile) writeSaveFile(std::string(w.file) + ".tmp", "half a sav");

            w.save();
            EXPECT_EQ(temp.readFile("elsewhere/victim"), "not a save file");
            EXPECT_FALSE(std::filesystem::exists(temp.native("elsewhere/gone")));
            const std::string target = temp.native("saves/" + std::string(w.file));
            // The target ends as a regular file with new content, so the save neither wrote
            // through the link nor moved it into place.
            EXPECT_FALSE(std::filesystem::is_symlink(target));
            EXPECT_TRUE(std::filesystem::is_regular_file(target));
            EXPECT_NE(saveFile(w.file), "previous content");
            EXPECT_NE(saveFile(w.file), "not a save file");
            // symlink_status looks at the link itself, so a dangling link left at the .tmp path
            // would still count here.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp_path)));
        }
    }
}

// Points the save folder at a folder that does not exist. Every load falls back to its defaults
// and every save fails without creating the folder.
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

    // The defaults seen are music volume 140, no current player (-1), story level 1 for an unread
    // slot, and -1 for a best time not set.
    EXPECT_EQ(gConfig.musiklautsoll, 140);
    EXPECT_EQ(gCurPl, -1);
    EXPECT_EQ(gPlayers[9]->StoryLevel, 1);
    EXPECT_EQ(gBestTime[100], -1);
    EXPECT_FALSE(std::filesystem::exists(temp.native("nowhere")));
    EXPECT_NE(traceLog().find("Speichern fehlgeschlagen"), std::string::npos);
}

// A pipe or a folder where a save file belongs is neither waited on nor
// replaced: the game goes on with defaults and says so.
TEST_F(WriteFailureTest, SpecialFilesInPlaceOfSaveFilesAreKeptAndReadAsDamaged) {
    // Each pass puts a FIFO or a folder at all three save paths, then loads over values set to
    // something else, so the assertions show each load reset its state.
    for (const char* kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        for (const char* name : {"settings.txt", "players1.psv", "besttimes.psv"}) {
            const std::string path = temp.native("saves/" + std::string(name));
            std::filesystem::remove_all(path);
            if (std::string(kind) == "pipe")
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            else
                std::filesystem::create_directory(path);
        }
        gCurPl = 4;
        gPlayers[1]->name = u"stale";
        gBestTime[7] = 30;
        gConfig.LoadFromDisk();
        load_all_players();
        load_besttimes();

        EXPECT_EQ(gConfig.musiklautsoll, 140);
        EXPECT_EQ(gCurPl, -1);
        EXPECT_EQ(gPlayers[1]->name, u"");
        EXPECT_EQ(gPlayers[1]->StoryLevel, 1);
        EXPECT_EQ(gBestTime[7], -1);
        // The special files must still be there with their type, so no load removed or replaced
        // them.
        for (const char* name : {"settings.txt", "players1.psv", "besttimes.psv"}) {
            const auto status =
                std::filesystem::symlink_status(temp.native("saves/" + std::string(name)));
            EXPECT_EQ(status.type(), std::string(kind) == "pipe"
                                         ? std::filesystem::file_type::fifo
                                         : std::filesystem::file_type::directory)
                << name;
        }
    }
    const std::string log = traceLog();
    EXPECT_NE(log.find("Konfiguration beschaedigt: "), std::string::npos);
    EXPECT_NE(log.find("Spielstand beschaedigt, Slot bleibt leer: "), std::string::npos);
    EXPECT_NE(log.find("Bestzeiten nicht lesbar: "), std::string::npos);
    // The absent "missing" lines show that a special file counts as present but unreadable, not as
    // missing.
    EXPECT_EQ(log.find("Konfiguration fehlt"), std::string::npos);
    EXPECT_EQ(log.find("Bestzeiten fehlen"), std::string::npos);
    EXPECT_EQ(log.find("Spielstand fehlt, wird neu angelegt: " + toUtf8(gPlayers[1]->url)),
              std::string::npos);
}

} // namespace
