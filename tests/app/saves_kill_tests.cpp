// Saves killed at any instant: a child process that saves the settings, a
// profile and the best times in a loop is killed at random moments, and
// every file is afterwards whole, either the old version or the new one.
#include "tests/app/saves_fixture.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using SaveKillTest = SavesFixture;

const char* const kFiles[] = {"settings.txt", "players1.psv", "besttimes.psv"};

// Version v (0 or 1) of what the three files hold: other values throughout
// and a name of another length, so that a file cut short or mixed from both
// matches neither.
void set_version(int v) {
    gConfig.musiklautsoll = gConfig.musiklaut = v ? 200 : 100;
    gConfig.soundlaut = v ? 20 : 10;
    TSpieler& p = *gPlayers[1];
    p.Erase();
    p.name = v ? u"Bernhardine" : u"Anna";
    p.StoryPoints = v + 1;
    for (int i = 1; i <= 260; ++i) {
        p.resumeItemX[i] = (v ? 2000 : 1000) + i;
        p.resumeCellMoss[i] = v;
    }
    for (int n = 1; n <= 100; ++n) {
        gBestTime[n] = (v ? 200 : 100) + n;
        gBestName[n] = v ? u"Bernhardine" : u"Anna";
    }
}

void save_all() {
    gConfig.SaveToDisk();
    gPlayers[1]->SaveToDisk();
    save_besttimes();
}

TEST_F(SaveKillTest, ASaveKilledAtAnyInstantLeavesTheOldOrTheNewFile) {
    std::string version[2][std::size(kFiles)];
    for (int v : {1, 0}) {
        set_version(v);
        save_all();
        for (size_t f = 0; f < std::size(kFiles); ++f)
            version[v][f] = saveFile(kFiles[f]);
    }
    for (size_t f = 0; f < std::size(kFiles); ++f)
        ASSERT_NE(version[0][f], version[1][f]) << kFiles[f];

    std::mt19937 delays(30);
    int newSeen = 0;
    for (int round = 0; round < 100; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gBackend = nullptr; // the parent's trace stays the parent's
            for (int v = 1;; v ^= 1) {
                set_version(v);
                save_all();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delays() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (size_t f = 0; f < std::size(kFiles); ++f) {
            const std::string now = saveFile(kFiles[f]);
            EXPECT_TRUE(now == version[0][f] || now == version[1][f])
                << kFiles[f] << " after round " << round << ": " << now.size() << " bytes";
            newSeen += now == version[1][f];
        }
    }
    EXPECT_GT(newSeen, 0) << "the child never finished a save";
}

} // namespace
