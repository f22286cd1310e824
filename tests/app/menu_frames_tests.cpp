// Every dialog over the main menu as the player sees it, kept as
// build/captures/dialog_<name>.png: its title stands on its frame's ribbon,
// and its first line below the ribbon.
#include "tests/app/menu_fixture.h"
#include "tests/app/text_log.h"

#include "match3/game_screen.h"
#include "platform/core/gfx/draw_log.h"

namespace {

struct FrameCase {
    const char* name;
    int id;
    TBild* frame;
    float scaleX;   // how wide the dialog draws its frame
    int titleBelow; // the title's y below the top of a frame drawn at 384
    int firstLineY; // the first line under the title (screen y), -1 for the
                    // exit prompt's: two title lines (each 4 more) under 37
};

class DialogFrames : public MenuFixture, public ::testing::WithParamInterface<FrameCase> {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure()) return;
        enter_menu(kScreenRoadmap);
        name_slot(2, u"Bo");
        slot(2).StoryPoints = 120;
        gCurPl = 2;
    }
    static void capture(const std::string& name) {
        std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
        PixelBuffer shot = grabBackBuffer(0, 0, 1024, 768);
        EXPECT_TRUE(savePixelBufferPng(
            shot, fromUtf8(FRIMBEL_CAPTURE_DIR "/dialog_" + std::string(name) + ".png"), 6));
    }
    static const uint8_t* pixel(const PixelBuffer& shot, int x, int y) {
        return shot->pixels + y * shot->pitch + x * 4;
    }
};

TEST_P(DialogFrames, TitleOnTheRibbonFirstLineOnThePanel) {
    const FrameCase& c = GetParam();
    open_dialog(c.id);
    if (c.id == popupPlayerManager) { // the current player's row, hovered
        gMouseX = 512;
        gMouseY = 384 - static_cast<int>(gImgPlayerMenu.H) / 2 + 30;
    }
    auto titles = std::make_shared<TextLog>();
    gFontDialog.RenderFX = titles;
    draw_log_keep(true);
    frame();
    const std::vector<DrawLogEntry> drawn = draw_log_entries();
    gFontDialog.RenderFX = nullptr;
    // The title: the dialog font's first text, at the frame's title height
    // below the top the frame has when centred on the screen (a raised frame
    // keeps its title there), centred on x 512 by its own width.
    ASSERT_FALSE(titles->lines.empty()) << "no title drawn";
    const TextLog::Line& title = titles->lines.front();
    const Text titleText = fromUtf8(title.text);
    const float titleLeft = static_cast<float>(512 - gFontDialog.GetTxtWidth(titleText) / 2);
    const float titleTop = static_cast<float>(384 - static_cast<int>(c.frame->H) / 2 + c.titleBelow);
    EXPECT_FLOAT_EQ(title.y, titleTop) << title.text;
    EXPECT_FLOAT_EQ(title.x, titleLeft) << title.text;
    // The drawing list shows it there: its run in the dialog font covers what
    // the same text in that font covers when drawn at that point by itself.
    draw_log_keep(true);
    gFontDialog.DrawText(titleText, titleLeft, titleTop, 1, 0);
    ASSERT_EQ(draw_log_entries().size(), 1u);
    const DrawLogEntry alone = draw_log_entries().front();
    draw_log_keep(false);
    const auto run = std::find_if(drawn.begin(), drawn.end(), [&](const DrawLogEntry& e) {
        return e.text && e.content == titleText && e.source == alone.source;
    });
    ASSERT_NE(run, drawn.end()) << title.text << " is not in the drawing list";
    EXPECT_FLOAT_EQ(run->y0, alone.y0) << title.text;
    EXPECT_FLOAT_EQ(run->y1, alone.y1) << title.text;
    EXPECT_FLOAT_EQ(run->x0, alone.x0) << title.text;
    capture(c.name);
    ASSERT_EQ(gStatePopup, c.id);
    const PixelBuffer shot = grabBackBuffer(0, 0, 1024, 768);
    // A column just inside the ribbon's left end, left of every title.
    const int x =
        512 - static_cast<int>(c.frame->W * c.scaleX / 2) + static_cast<int>(45 * c.scaleX);
    const auto ribbon = [&](int y) {
        const uint8_t* p = pixel(shot, x, y);
        return p[0] < 150 && p[2] > p[0] + 60;
    };
    const int titleY = 384 - static_cast<int>(c.frame->H) / 2 + c.titleBelow;
    for (int y = titleY + 13; y < titleY + 32; ++y)
        EXPECT_TRUE(ribbon(y)) << "no ribbon behind the title at row " << y;
    const int firstY = c.firstLineY >= 0
                           ? c.firstLineY
                           : 384 - static_cast<int>(c.frame->H) / 2 + 37 +
                                 2 * (static_cast<int>(gFontDialog.GetFontHeight()) + 4);
    for (int y = firstY + 4; y < firstY + 24; ++y)
        EXPECT_FALSE(ribbon(y)) << "the ribbon reaches the first line's row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFrames,
    ::testing::Values(FrameCase{"resume", popupResumeGame, &gImgPopupSmall, 1, 37, 294},
                      FrameCase{"newgame", popupNewGame, &gImgPopupSmall, 1, 37, 289},
                      FrameCase{"delete", popupDeletePlayer, &gImgPopupSmall, 1, 37, 299},
                      FrameCase{"newplayer", popupNewPlayer, &gImgPopupSmall, 1, 37, 299},
                      FrameCase{"exit", popupExitConfirm, &gImgPopupSmall, 1.3f, 55, -1},
                      // the in-game menu draws its frame 15 higher and its title where
                      // the exit prompt has it, 70 below the raised frame's top
                      FrameCase{"ingamemenu", popupIngameMenu, &gImgPopupSmall, 1, 55, 336},
                      FrameCase{"champions", popupChampions, &gImgPopupMedium, 1, 55, 193},
                      FrameCase{"players", popupPlayerManager, &gImgPopupMedium, 1, 55, 226},
                      FrameCase{"credits", popupCredits, &gImgPopupMedium, 1, 55, 214},
                      FrameCase{"options", popupOptions, &gImgPopupMedium, 1, 55, 231}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
