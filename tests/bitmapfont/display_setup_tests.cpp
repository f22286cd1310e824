// Loading the game's eight fonts with their settings, and switching the
// display between window and full screen.
#include "app/config.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "bitmapfont/font_routines.h"
#include "platform/display.h"
#include "tests/bitmapfont/font_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using DisplaySetupTest = HeadlessFixture;

// Runs with the working folder inside the test's temporary folder.
class InFolder {
  public:
    // Saves the old working folder before switching, so the destructor restores it even when an
    // assertion inside the scope returns early.
    explicit InFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

// Same order as the expected rows below; the SCOPED_TRACE counter indexes this array, so both
// lists must stay in step.
const char* const kFontFiles[] = {"qv_titel.fmf",   "qv_button2.fmf", "qv_text.fmf",
                                  "qv_dialog.fmf",  "qv_win.fmf",     "qv_text_24.fmf",
                                  "qv_headbar.fmf", "qv_victory.fmf"};

} // namespace

TEST_F(DisplaySetupTest, FontsLoadWithTheirSettingsAndABrokenFileDoesNotStopTheStart) {
    install();
    temp.makeDirs("data/fonts");
    GlyphRecord a;
    GlyphRecord bad = a;
    // Tags are compared exactly, so this "Face" record makes qv_button2 fail after its glyph 65
    // was read.
    bad.code = 66, bad.tag = "Face";
    const std::string good = fmfBytes({a});
    for (const char* file : kFontFiles)
        temp.writeFile(std::string("data/fonts/") + file, good);
    temp.writeFile("data/fonts/qv_button2.fmf", fmfBytes({a, bad}));
    // Dropping the last three bytes cuts the only record inside its metrics: glyph 65 is kept but
    // the font is not marked loaded.
    temp.writeFile("data/fonts/qv_text.fmf", good.substr(0, good.size() - 3));
    // With qv_dialog missing, its font stays unloaded (the 0 in its expected row).
    std::filesystem::remove(temp.native("data/fonts/qv_dialog.fmf"));

    {
        InFolder here(temp.native());
        // The bad tag throws inside the loader; load_fonts must swallow it and log it, as the
        // trace.log check below shows.
        ASSERT_NO_THROW(load_fonts());
    }
    EXPECT_FALSE(displayIsOpen());

    struct Expect {
        TBitmapFont& font;
        int loaded, shadow, border;
        float hkf, vkf;
    } expected[] = {
        {gFontTitle, 1, 1, 1, 3.0f, 0.0f},   {gFontButton, 0, 0, 1, 0.0f, 0.0f},
        {gFontText, 0, 1, 1, 0.0f, 2.0f},    {gFontDialog, 0, 0, 1, 1.0f, 0.0f},
        {gFontWin, 1, 1, 1, 0.0f, 0.0f},     {gFontText24, 1, 1, 1, 1.0f, 0.0f},
        {gFontHeadbar, 1, 0, 1, 1.0f, 0.0f}, {gFontVictory, 1, 0, 1, 1.0f, 0.0f},
    };
    int i = 0;
    for (const Expect& e : expected) {
        // i steps once per row, so a failure names the file of that row.
        SCOPED_TRACE(kFontFiles[i++]);
        EXPECT_EQ(e.font.FontLoaded(), e.loaded);
        EXPECT_EQ(e.font.GetDrawShadow(), e.shadow);
        EXPECT_EQ(e.font.GetDrawBorder(), e.border);
        EXPECT_EQ(e.font.Kerning.GetHKerning(), e.hkf);
        EXPECT_EQ(e.font.Kerning.GetVKerning(), e.vkf);
    }
    // The damaged file keeps the glyph read before its bad record.
    EXPECT_NE(gFontButton.GetFaceImage(65), nullptr);
    EXPECT_NE(gFontText.GetFaceImage(65), nullptr);
    // The log line carries the font's path and the loader's message.
    EXPECT_NE(readLog("trace.log").find("data/fonts/qv_button2.fmf fehlerhaft: Unable to load"),
              std::string::npos);
}

TEST_F(DisplaySetupTest, TogglingSwitchesModeAndPausesEachTime) {
    install();
    // Starting windowed means the first toggle goes to full screen and the second back, matching
    // the expected values {1, 0}.
    gConfig.fullscreen = 0;
    init_graphics();
    EXPECT_TRUE(displayIsOpen());
    EXPECT_FALSE(displayIsFullScreen());
    for (int fullscreen : {1, 0}) {
        // Reset before each toggle, so each check of 1 proves that very toggle set the pause.
        gPauseState = -1;
        toggle_fullscreen();
        EXPECT_EQ(gConfig.fullscreen, fullscreen);
        EXPECT_EQ(displayIsFullScreen(), fullscreen == 1);
        EXPECT_EQ(gPauseState, 1);
    }
}

TEST(GameFonts, TheDataSetsFontsLoadCompletely) {
    const std::filesystem::path folder = std::filesystem::path(FRIMBEL_GAME_DIR) / "data/fonts";
    // The real data set is optional; without it the test is skipped rather than failed.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no data set in " << folder;
    for (const char* file : kFontFiles) {
        SCOPED_TRACE(file);
        // LoadFontFile returns null when the font did not load, so the assert stops before the
        // dereferences below.
        auto font = LoadFontFile(fromUtf8((folder / file).string()), nullptr);
        ASSERT_NE(font, nullptr);
        EXPECT_GT(font->GetFontHeight(), 0);
        EXPECT_GT(font->GetTxtWidth(u"Frimbel"), 0);
    }
}
