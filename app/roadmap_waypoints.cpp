/*
 * Draws the map's waypoints, shows a sign for the waypoint under the mouse, starts the clicked
 * level and moves the broom between two waypoints after a won level. Levels that are multiples of
 * ten use the stage pictures. A click stores levelSelected. start_selected_level then chooses
 * between resuming and a fresh start, and enter_level clamps the level and switches to the game
 * screen.
 */
#include "app/roadmap_waypoints.h"

#include "app/besen.h"
#include "app/besttimes.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/roadmap.h"
#include "app/roadmap_pictures.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/trace.h"
#include "app/ui_pictures.h"
#include "app/widgets.h"
#include "framework/vector2.h"
#include "match3/effect_pictures.h"
#include "match3/effects.h"
#include "platform/render2d.h"

namespace {
constexpr int kSoundClick = 2;
constexpr int kSoundSweep = 18;
constexpr int kSparkKind = 4001;
constexpr int kWalkFrames = 100;
// The effect glow that turns behind the current waypoint.
constexpr int kGlowPicture = 5;

// True for 10, 20, ..., 100.
bool is_stage(int level) {
    return level % 10 == 0;
}

float wp_x(int level) {
    return static_cast<float>(gRoadmapX[level]);
}
float wp_y(int level) {
    return static_cast<float>(gRoadmapY[level]);
}

// Waypoints react only on the screen's own layer, with no dialog, unpaused
// and with the fader in.
bool waypoints_react() {
    return gUiLayer == 1 && gRunPopup == 0 && gPauseState == -1 && gFadeState == 1;
}

bool under_mouse(int level) {
    // The hit test checks the active waypoint picture, placed at the waypoint's centre, against
    // gImgColl3 placed at the mouse.
    return imagesOverlap(gImgWpActive.data, wp_x(level), wp_y(level), 0, gImgColl3.data,
                         static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0);
}

// A text drawn left-aligned so that its width, measured with `measure`, is centred on cx.
void draw_centred(TBitmapFont& measure, TBitmapFont& font, const Text& text, float cx, float y) {
    // The width comes from `measure`, which may differ from the drawing font: the level name is
    // measured with gFontText but drawn with gFontDialog.
    const int half = measure.GetTxtWidth(text) / 2;
    font.DrawText(text, cx - static_cast<float>(half), y, 1, 0);
}

Text best_time_text(int level) {
    // A best time of -1 means none is stored.
    if (gBestTime[level] == -1) return gTexts.getValue(u"nobesttime");
    return gTexts.getValue(u"besttime") + u" " + time_to_string(gBestTime[level]) + u" " +
           gTexts.getValue(u"by") + u" " + gBestName[level];
}

// The sign beside the mouse, flipped left of or above it near the right or bottom edge.
void draw_sign(int level) {
    float px = static_cast<float>(gMouseX);
    float py = static_cast<float>(gMouseY);
    // For a sign 300 wide with the mouse at x 800, 800 + 300 > 1024, so the sign is drawn from x
    // 500.
    if (px + gImgSign.W > 1024) px = static_cast<float>(gMouseX) - gImgSign.W;
    if (py + gImgSign.H > 768) py = static_cast<float>(gMouseY) - gImgSign.H;
    gImgSign.PaintXY(px, py);
    setDrawScale(1, 1);
    // The texts are centred on px plus half of gImgPopupSmall's width.
    const float cx = px + gImgPopupSmall.W / 2;
    draw_centred(gFontText, gFontDialog, level_label(level), cx, py + 37);
    draw_centred(gFontText24, gFontText24, best_time_text(level), cx, py + 79);
}
} // namespace

int roadmap_walk_broom(int from) {
    const vurkTVector2 a(wp_x(from), wp_y(from));
    const vurkTVector2 b(wp_x(from + 1), wp_y(from + 1));
    const vurkTVector2 d = vurkTVector2::getDistanceXY(a, b);
    const float t = static_cast<float>(gMapTick);
    vurkTVector2 p;
    // The broom moves linearly from waypoint `from` to `from + 1` over 100 frames: tick 50 lands
    // halfway along the distance d.
    p.setXY(a.getX() + d.getX() / kWalkFrames * t, a.getY() + d.getY() / kWalkFrames * t);
    gBesen.Update(p.getX(), p.getY());
    // A spark and the sweep sound come on frames 1, 25, 50, 75 and 100, with the broom's x passed
    // to play_sfx.
    if (gMapTick == 1 || gMapTick % 25 == 0) {
        spawnParticle(p.getX(), p.getY(), kSparkKind, 0, 0);
        play_sfx(kSoundSweep, static_cast<int>(p.getX()));
    }
    return 0;
}

int roadmap_draw_waypoints(const TSpieler& player, int count) {
    for (int i = 1; i <= count; ++i) {
        // Waypoints beyond the story level are never drawn, even when count is larger.
        if (i > player.StoryLevel) continue;
        const bool stage = is_stage(i);
        if (i == player.StoryLevel) {
            // The current waypoint gets a glow scaled 0.5 for a stage and 0.8 otherwise. The glow
            // turns by 0.5 per frame and is drawn before the waypoint so it sits behind it.
            const float glowScale = stage ? 0.5f : 0.8f;
            setDrawScale(glowScale, glowScale);
            setDrawRotation(static_cast<float>(gFrameCount) * 0.5f);
            gImgGlo[kGlowPicture].PaintXY(wp_x(i), wp_y(i));
            setDrawRotation(0);
            setDrawScale(1, 1);
            (stage ? gImgStageWpActive : gImgWpActive).PaintXY(wp_x(i), wp_y(i));
        } else {
            (stage ? gImgStageWpInactive : gImgWpInactive).PaintXY(wp_x(i), wp_y(i));
        }
    }
    return 0;
}

int roadmap_waypoint_signs(TSpieler& player, int count) {
    for (int i = 1; i <= count; ++i) {
        // A sign is drawn only while waypoints react and the mouse overlaps the waypoint.
        if (!under_mouse(i) || !waypoints_react()) continue;
        draw_sign(i);
        // A level starts only on a click, when gMouseHit1 is 1.
        if (gMouseHit1 != 1) continue;
        play_sfx(kSoundClick, gMouseX);
        player.levelSelected = i;
        start_selected_level(player);
    }
    return 0;
}

int start_selected_level(TSpieler& player) {
    // There are three cases: without a resume, the selected level starts fresh; selecting the
    // resume level continues it; any other selection starts fresh and drops the resume.
    if (player.isResume == 0) {
        trace(u"resume ausgeschaltet");
        player.Level = player.levelSelected;
        player.ResetResume();
    } else if (player.levelSelected == player.resumeLevel) {
        trace(u"resumelevel und selectedLevel identisch");
        player.Level = player.resumeLevel;
    } else {
        trace(u"resumelevel und selectedLevel unterschiedlich");
        player.Level = player.levelSelected;
        player.ResetResume();
    }
    return enter_level(player);
}

int enter_level(TSpieler& player) {
    // A level outside 1 to kLevelCount falls back to the story level.
    if (player.Level < 1 || player.Level > kLevelCount) player.Level = player.StoryLevel;
    changeScreen(kScreenGame, 0, 0);
    return 0;
}
