// The operating-system version name and the rule that chooses the save folder.
#include "tests/app/state_fixture.h"
#include "tests/platform/unprivileged.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(WindowsVersionName, ByPlatformAndVersion) {
    struct Case {
        uint32_t platform, major, minor;
        const char16_t* name;
    };
    const Case cases[] = {
        {0, 3, 1, u"Win32s"},
        {2, 4, 0, u"Windows NT"},
        {2, 5, 0, u"Windows 2000"},
        {2, 5, 1, u"Windows XP"},
        {2, 5, 2, u"Windows NT"},
        {2, 6, 0, u"Windows Vista"},
        {2, 6, 3, u"Windows Vista"},
        {2, 10, 0, u"Windows NT"},
        {1, 4, 0, u"Windows 95"},
        {1, 4, 10, u"Windows 98"},
        {1, 4, 90, u"Windows ME"},
        {1, 4, 20, u""},
        {3, 5, 1, u""},
    };
    for (const Case& c : cases) {
        TOSVersionInfoEx info;
        info.dwPlatformId = c.platform;
        info.dwVerMajor = c.major;
        info.dwVerMinor = c.minor;
        EXPECT_EQ(toUtf8(windowsVersionNameOf(info)), toUtf8(c.name))
            << c.platform << " " << c.major << "." << c.minor;
    }
}

// The temporary folder is the working folder; the application-data answer is
// its appdata/ folder unless a test says otherwise.
class SaveFolder : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        enter_temp_folder();
        temp.makeDirs("appdata");
        answer_appdata(temp.native("appdata"));
    }
    void answer_appdata(const std::string& folder) {
        HeadlessOptions options;
        options.appDataGiven = true;
        options.appData = folder;
        install(options);
    }
    bool is_folder(const std::string& rel) const {
        return std::filesystem::is_directory(temp.native(rel));
    }
    const Text fallback = u"data/\\saves\\";
};

TEST_F(SaveFolder, NewFolderUnderTheApplicationDataIsAFirstRun) {
    choose_save_folder();
    EXPECT_EQ(toUtf8(gSaveDir), temp.native("appdata") + "\\Vurkhaus\\Frimbel\\");
    EXPECT_TRUE(is_folder("appdata/Vurkhaus/Frimbel"));
    EXPECT_EQ(gFirstRun, 1);
    EXPECT_EQ(gAppDataFailed, 0);

    // The next start finds it.
    choose_save_folder();
    EXPECT_EQ(gFirstRun, 0);
}

TEST_F(SaveFolder, WithoutAnApplicationDataFolderTheFolderIsRelative) {
    answer_appdata("");
    choose_save_folder();
    EXPECT_EQ(toUtf8(gSaveDir), "Vurkhaus\\Frimbel\\");
    EXPECT_TRUE(is_folder("Vurkhaus/Frimbel"));
    EXPECT_EQ(gFirstRun, 1);
}

// An application-data folder below a plain file can never be made.
TEST_F(SaveFolder, UnwritableApplicationDataFallsBackToTheDataFolder) {
    struct Case {
        const char* prepare; // "" nothing, "dir" the fallback exists, "file" a file blocks it
        int firstRun;
    };
    for (const Case& c : {Case{"", 1}, Case{"dir", 0}, Case{"file", 0}}) {
        std::filesystem::remove_all(temp.native("data"));
        temp.makeDirs("data");
        if (std::string(c.prepare) == "dir") temp.makeDirs("data/saves");
        if (std::string(c.prepare) == "file") temp.writeFile("data/saves", "x");
        temp.writeFile("blocker", "x");
        answer_appdata(temp.native("blocker/appdata"));

        choose_save_folder();
        EXPECT_EQ(gAppDataFailed, 1) << c.prepare;
        EXPECT_EQ(gSaveDir, fallback) << c.prepare;
        EXPECT_EQ(gFirstRun, c.firstRun) << c.prepare;
        if (std::string(c.prepare) != "file") {
            EXPECT_TRUE(is_folder("data/saves")) << c.prepare;
        }
    }
}

// A save folder that exists but cannot be listed is not made again: the
// start falls back. The choice runs as nobody, whom a folder of mode 000
// keeps out.
TEST_F(SaveFolder, ExistingFolderThatCannotBeListedFallsBack) {
    temp.makeDirs("appdata/Vurkhaus/Frimbel");
    temp.makeDirs("data/saves");
    unprivileged::hand_over(temp.native());
    ASSERT_EQ(chmod(temp.native("appdata/Vurkhaus/Frimbel").c_str(), 0), 0);
    const int chosen = unprivileged::run([&] {
        choose_save_folder();
        return (gAppDataFailed == 1 ? 1 : 0) | (gSaveDir == fallback ? 2 : 0) |
               (gFirstRun == 0 ? 4 : 0);
    });
    chmod(temp.native("appdata/Vurkhaus/Frimbel").c_str(), 0755);
    EXPECT_EQ(chosen, 7) << "1: gAppDataFailed 1, 2: the fallback folder, 4: no first run";
    EXPECT_TRUE(std::filesystem::is_empty(temp.native("appdata/Vurkhaus/Frimbel")));
}

} // namespace
