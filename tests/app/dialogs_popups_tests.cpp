// The dialog system: what open_popup does, the opening and closing count with
// its frame-rate shortcut, the input gate of the count, and the frames.
#include "tests/app/dialogs_fixture.h"

#include "app/player_slots.h"
#include "platform/core/gfx/draw_log.h"
#include "platform/core/gfx/image_obj.h"

#include <initializer_list>

namespace {

// Adds frames_until to the dialog fixture, so that a test can count how many run_popups calls it
// takes for a dialog to open or close.
class Popups : public DialogsFixture {
  protected:
    // Runs frames until `done` holds; the number of run_popups calls, at most 40.
    int frames_until(const std::function<bool()>& done) {
        for (int frame = 1; frame <= 40; ++frame) {
            run_popups();
            if (done()) return frame;
        }
        // When `done` never holds within 40 frames the result is -1, so callers that expect a
        // positive count or check it with ASSERT_GT fail.
        return -1;
    }
};

TEST_F(Popups, OpeningSetsTheStateAndPlaysTheTurnUpSoundCentred) {
    load_effects();
    gSliderDragSound = gSliderDragMusic = 1;
    // The direction is set to closing first, so the test shows that open_popup overrides a
    // leftover direction, and does not only leave it at its default.
    gPopupDirection = kPopupClosing;
    open_popup(popupCredits);
    EXPECT_EQ(gStatePopup, popupCredits);
    EXPECT_EQ(gRunPopup, 1);
    EXPECT_EQ(gPopupDirection, kPopupOpening);
    EXPECT_EQ(gSliderDragSound, 0);
    EXPECT_EQ(gSliderDragMusic, 0);
    EXPECT_EQ(gSfxPlayed[5], 1);
    // last_pan_of gives -99 when no pan line for the clip was logged, so this check also fails if
    // the turn-up sound set no pan at all.
    EXPECT_DOUBLE_EQ(last_pan_of("turnup.ogg"), 0.0);
}

TEST_F(Popups, ExitConfirmationSavesTheSettingsAndOffTheMenuThePlayer) {
    struct Case {
        int id, screen, curPl;
        bool settingsSaved, playerSaved;
    };
    // The settings file is written for the exit confirmation on every screen tried. The player
    // file is written only on the roadmap and story screens with gCurPl 1, and not with gCurPl -1.
    // The options dialog writes neither file.
    const Case cases[] = {
        {popupExitConfirm, kScreenMainmenu, 1, true, false},
        {popupExitConfirm, kScreenRoadmap, 1, true, true},
        {popupExitConfirm, kScreenStory, 1, true, true},
        {popupExitConfirm, kScreenRoadmap, -1, true, false},
        {popupExitConfirm, kScreenLoading, 1, true, false},
        {popupOptions, kScreenRoadmap, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " screen " << c.screen);
        // The saves folder is emptied for each case, so a file written by an earlier case cannot
        // satisfy this case's check.
        std::filesystem::remove_all(temp.native("saves"));
        use_save_folder();
        gScreen = c.screen;
        gCurPl = c.curPl;
        open_popup(c.id);
        EXPECT_EQ(save_file_exists("settings.txt"), c.settingsSaved);
        EXPECT_EQ(save_file_exists("players1.psv"), c.playerSaved);
        EXPECT_EQ(gStatePopup, c.id);
    }
}

TEST_F(Popups, PlayerListRebuildsTheOrderByPoints) {
    use_save_folder();
    gPlayers[4]->StoryPoints = 900;
    gPlayers[7]->StoryPoints = 1200;
    // The order is zeroed first, so the expected order can only come from open_popup rebuilding
    // it: 7 (1200 points), then 4 (900), then 1.
    for (int i = 1; i <= 9; ++i)
        gPlayerOrder[i] = 0;
    open_popup(popupPlayerManager);
    EXPECT_EQ(gPlayerOrder[1], 7);
    EXPECT_EQ(gPlayerOrder[2], 4);
    EXPECT_EQ(gPlayerOrder[3], 1);
}

TEST_F(Popups, CountsOpenOverSixteenFramesAndCloseOverSixteenMore) {
    open_popup(popupOptions);
    std::vector<int> counts;
    for (int frame = 0; frame < 17; ++frame) {
        run_popups();
        counts.push_back(gRunPopup);
    }
    // open_popup leaves the count at 1, so 15 frames bring it to 16. The count then stays at 16
    // for the two extra frames.
    const std::vector<int> opening = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 16};
    EXPECT_EQ(counts, opening);

    gPopupDirection = kPopupClosing;
    counts.clear();
    for (int frame = 0; frame < 16; ++frame) {
        run_popups();
        counts.push_back(gRunPopup);
        EXPECT_EQ(gStatePopup, popupOptions);
    }
    // While closing, gStatePopup keeps the dialog through the frame that reaches 0. The state is
    // cleared only by the run after that.
    const std::vector<int> closing = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(counts, closing);
    run_popups();
    EXPECT_EQ(gStatePopup, 0);
    EXPECT_EQ(gRunPopup, 0);
}

TEST_F(Popups, BelowTwentyEightFramesASecondOpeningAndClosingAreAtOnce) {
    struct Case {
        int fps, framesToOpen, framesToClose, pauseAfterClose;
    };
    // At 28 frames a second or more, opening takes 15 frames and closing 16, and gPauseState stays
    // 1. At 27 or 0, each takes a single frame and gPauseState ends at -1.
    const Case cases[] = {
        {40, 15, 16, 1},
        {28, 15, 16, 1},
        {27, 1, 1, -1},
        {0, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fps " << c.fps);
        gFps = c.fps;
        // Each case starts from a closed dialog, so the cases do not depend on each other's end
        // state.
        gStatePopup = gRunPopup = 0;
        open_popup(popupHelp);
        EXPECT_EQ(frames_until([] { return gRunPopup == kPopupOpen; }), c.framesToOpen);
        gPauseState = 1;
        gPopupDirection = kPopupClosing;
        EXPECT_EQ(frames_until([] { return gRunPopup == 0; }), c.framesToClose);
        EXPECT_EQ(gPauseState, c.pauseAfterClose);
        EXPECT_EQ(gStatePopup, popupHelp);
        run_popups();
        EXPECT_EQ(gStatePopup, 0);
    }
}

TEST_F(Popups, SlowOpeningAlsoCompletesADialogAlreadyUnderWay) {
    open_popup(popupCredits);
    run_popups();
    run_popups();
    ASSERT_EQ(gRunPopup, 3);
    // The dialog has already counted to 3 at 40 frames a second; one frame at 20 frames a second
    // takes it straight to the open count.
    gFps = 20;
    run_popups();
    EXPECT_EQ(gRunPopup, kPopupOpen);
}

TEST_F(Popups, RunRestoresTheAlphaItFound) {
    open_popup(popupCredits);
    setDrawAlpha(0.4f);
    run_popups();
    EXPECT_FLOAT_EQ(getDrawAlpha(), 0.4f);
}

// The buttons of an opening or closing dialog react only at 16 and 0, as a
// dialog drawing them after run_popups would see them.
TEST_F(Popups, DialogButtonsReactOnlyAtSixteenAndZero) {
    load_solid(gImgButton[3], "small.png", 100, 60);
    gUiLayer = kLayerDialog;
    // The pointer is on the button's centre, and gMouseHit1 is set after each run_popups, so every
    // frame offers text_button a click.
    gMouseX = 512;
    gMouseY = 484;
    open_popup(popupOptions);
    std::vector<int> reacting;
    auto frame = [&] {
        run_popups();
        gMouseHit1 = 1;
        if (text_button(512, 484, 3, kLayerDialog, u"ok") == kButtonClicked)
            reacting.push_back(gRunPopup);
    };
    for (int i = 0; i < 16; ++i)
        frame();
    // The opening counts run 2..16, and only the frames that see 16 (the 15th and 16th) react.
    EXPECT_EQ(reacting, (std::vector<int>{16, 16}));
    reacting.clear();
    gPopupDirection = kPopupClosing;
    for (int i = 0; i < 17; ++i)
        frame();
    // The closing frames see 15..0, then a frame with the state cleared and the count still 0;
    // only those last two react.
    EXPECT_EQ(reacting, (std::vector<int>{0, 0}));
    EXPECT_EQ(gStatePopup, 0);
}

TEST_F(Popups, EnterAndEscapeActOnlyWhileTheDialogIsFullyOpen) {
    struct Case {
        int count, result, keys, esc, enter, acts;
    };
    const int both = kPopupKeyEscape | kPopupKeyEnter;
    // Reading the table: a click acts and a hover does not. Escape counts only when
    // kPopupKeyEscape is among the keys, and Enter only when kPopupKeyEnter is. A key value of 2
    // does not act. No input acts at counts 15, 1 or 0.
    const Case cases[] = {
        {16, kButtonClicked, 0, 0, 0, 1},
        {16, kButtonHover, 0, 0, 0, 0},
        {16, kButtonNone, both, 1, 0, 1},
        {16, kButtonNone, both, 0, 1, 1},
        {16, kButtonNone, kPopupKeyEscape, 0, 1, 0},
        {16, kButtonNone, kPopupKeyEnter, 1, 0, 0},
        {16, kButtonNone, kPopupKeyEnter, 0, 2, 0},
        {16, kButtonNone, both, 0, 0, 0},
        {15, kButtonNone, both, 1, 1, 0},
        {1, kButtonNone, both, 1, 1, 0},
        {0, kButtonClicked, both, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " keys " << c.keys << " esc "
                                        << c.esc << " enter " << c.enter);
        gRunPopup = c.count;
        gKeyEsc = c.esc;
        gKeyEnter = c.enter;
        EXPECT_EQ(popup_button_acts(c.result, c.keys), c.acts);
    }
}

TEST_F(Popups, FramesAreCentredWithTheTitleCentredByHand) {
    load_solid(gImgPopupSmall, "s.png", 300, 201);
    load_solid(gImgPopupMedium, "m.png", 400, 300);
    load_solid(gImgPopupBig, "b.png", 500, 401);
    auto fx = record_font(gFontDialog);
    struct Case {
        int kind;
        float titleY;
        int litWidth;
    };
    // The title y is 384 minus half the frame's height, plus 37 for the small frame or 55 for the
    // others. For example 384 - 100.5 + 37 = 320.5. Kinds 3 and -1 light nothing and put the title
    // at y 0.
    const Case cases[] = {
        {0, 384 - 100.5f + 37, 300},
        {1, 384 - 150.0f + 55, 400},
        {2, 384 - 200.5f + 55, 500},
        {3, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        clearBackBuffer();
        fx->calls.clear();
        // "AAA" is 29 pixels wide: the title starts at 512 - 14.
        draw_popup_frame(c.kind, u"AAA");
        const std::vector<RecordingFX::Call> faces = fx->of(eDrawCharStatus::Face);
        ASSERT_EQ(faces.size(), 3u);
        EXPECT_FLOAT_EQ(faces[0].x, 498);
        EXPECT_FLOAT_EQ(faces[0].y, c.titleY);
        const LitBox lit = litBackBuffer();
        EXPECT_EQ(lit.w, c.litWidth);
        if (c.litWidth > 0) {
            // The lit area starts half the frame width left of the centre: 512 - 150 = 362 for the
            // small frame.
            EXPECT_EQ(lit.x, 512 - c.litWidth / 2);
        }
    }
}

// A dialog's frame keeps its texture only while a dialog is shown: after
// the last closing frame all three frames' textures are gone and the
// pictures stay loaded; the dialog opened again draws its frame from a new
// texture, the frame first in its draw list.
TEST_F(Popups, TheFramesTexturesGoWhenTheLastDialogClosesAndComeBackWithTheNext) {
    load_solid(gImgPopupSmall, "s.png", 300, 201);
    load_solid(gImgPopupMedium, "m.png", 400, 300);
    load_solid(gImgPopupBig, "b.png", 500, 401);
    // Painting the big frame before any dialog opens gives it a texture too, which the last
    // closing run must also drop.
    gImgPopupBig.PaintXY(512, 384); // a frame drawn earlier goes too
    gFps = 40;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        draw_log_keep(true);
        open_popup(popupCredits);
        ASSERT_GT(frames_until([] { return gRunPopup == kPopupOpen; }), 0);
        grabBackBuffer(0, 0, 1, 1); // the frames drawn
        const std::vector<DrawLogEntry> drawn = draw_log_entries();
        draw_log_keep(false);
        ASSERT_FALSE(drawn.empty());
        // Credits uses the medium frame, 400 by 300, centred: x0 = 512 - 200 = 312 and y1 = 384 +
        // 150 = 534.
        EXPECT_EQ(drawn.front().source, gImgPopupMedium.url);
        EXPECT_FLOAT_EQ(drawn.front().x0, 312);
        EXPECT_FLOAT_EQ(drawn.front().y1, 534);
        ASSERT_TRUE(gImgPopupMedium.data);
        EXPECT_NE(gImgPopupMedium.data->texture, nullptr);

        gPopupDirection = kPopupClosing;
        ASSERT_GT(frames_until([] { return gRunPopup == 0; }), 0);
        grabBackBuffer(0, 0, 1, 1);
        EXPECT_NE(gImgPopupMedium.data->texture, nullptr) << "drawn in the last closing frame";
        // Only this run, after the count has reached 0, drops the textures. The second round then
        // shows the frame drawn again from a new texture.
        run_popups();
        int kind = 0;
        for (TBild* frame : {&gImgPopupSmall, &gImgPopupMedium, &gImgPopupBig}) {
            SCOPED_TRACE(testing::Message() << "frame kind " << kind++);
            ASSERT_TRUE(frame->data);
            EXPECT_EQ(frame->data->texture, nullptr);
            EXPECT_EQ(frame->isLoaded, 1);
        }
    }
}

// An open dialog draws its frame from the texture made in its first frame,
// however long it stays open: one texture an opening, also when the frames
// drawn are settled every frame (as a present does), and one more the next
// time it opens.
TEST_F(Popups, TheFramesTextureIsMadeOncePerOpening) {
    load_solid(gImgPopupMedium, "m.png", 400, 300);
    gFps = 40;
    for (uint32_t opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        open_popup(popupCredits);
        for (int frame = 1; frame <= 120; ++frame) {
            run_popups();
            grabBackBuffer(0, 0, 1, 1); // the frame's draws settled
            // texturesMade counts across openings, so it equals the opening number on every one of
            // the 120 frames. That means the settling grab never makes a second texture.
            ASSERT_EQ(gImgPopupMedium.data->texturesMade, opening) << "frame " << frame;
        }
        ASSERT_EQ(gRunPopup, kPopupOpen);
        gPopupDirection = kPopupClosing;
        ASSERT_GT(frames_until([] { return gRunPopup == 0; }), 0);
        run_popups();
        EXPECT_EQ(gImgPopupMedium.data->texture, nullptr);
        EXPECT_EQ(gImgPopupMedium.data->texturesMade, opening);
    }
}

} // namespace
