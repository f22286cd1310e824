/*
 * Detects a finished level and runs its win sequence one frame at a time. Match3_CheckLevelDone
 * sets gLevelDone to 1 once no moss is left and every goal item is destroyed. screenWin calls it
 * each frame and, while the game is not paused, advances gLevelDone as a step counter: step 2
 * plays the win music, step 8 books the time bonus, best time and item and moss points, and the
 * victory picture fades in. The counter waits at 199 until OK, Enter or Escape sets it to 200, and
 * then close_level saves the profile and changes to the story or roadmap screen.
 */
#include "match3/level_end.h"

#include "app/besttimes.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/roadmap.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/trace.h"
#include "app/widgets.h"
#include "match3/board.h"
#include "match3/board_pictures.h"
#include "match3/board_player.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/grumbo.h"
#include "platform/random.h"
#include "platform/render2d.h"

int timebonus = 0;
int timebonusminuten = 0;

namespace {

// The counter stands at this value until the player confirms.
constexpr int kWaitStep = 199;
// Only the OK button, Enter or Escape sets this; screenWin closes the level on the frame the
// counter equals it.
constexpr int kConfirmed = 200;

struct TTimeBonus {
    int below; // play time in seconds under which the step applies
    int points;
    int minutes;
};

constexpr TTimeBonus kTimeBonus[] = {
    {120, 2000, 2}, {180, 1500, 3}, {240, 1000, 4}, {300, 800, 5}, {360, 600, 6},
    {420, 400, 7},  {480, 200, 8},  {540, 100, 9},  {600, 50, 10},
};

// Takes the first step whose bound is above seconds: 150 s fails 120 but passes 180, giving 1500
// points and 3 minutes; 600 s or more leaves both at 0.
void set_time_bonus(int seconds) {
    timebonus = 0;
    timebonusminuten = 0;
    for (const TTimeBonus& step : kTimeBonus) {
        if (seconds < step.below) {
            timebonus = step.points;
            timebonusminuten = step.minutes;
            return;
        }
    }
}

// Time bonus, a new best time, and the item and moss points.
void book_points(TSpieler& p) {
    trace(u"-> screenWin() Bestzeitenpunkte ermitteln");
    set_time_bonus(p.time);
    trace(u"-> screenWin() timebonus, timebonusminuten" + intToText(timebonus) + u"," +
          intToText(timebonusminuten));
    const int level = p.Level;
    // A best time of -1 means the level has none yet; a new best also earns 2000 extra points.
    if (level >= 1 && level <= kLevelCount &&
        (p.time < gBestTime[level] || gBestTime[level] == -1)) {
        gBestTime[level] = p.time;
        gBestName[level] = p.name;
        save_besttimes();
        p.incLevelPoints(2000);
    }
    p.incLevelPoints(timebonus);
    p.incLevelPoints(p.anzItems * 5);
    p.incLevelPoints(p.anzMoss * 20);
}

// Fewer fireworks at low frame rates: one every frame from 30 fps, one on odd frames from 20 fps,
// and one every fourth frame below that.
bool firework_frame() {
    if (gFps >= 30) return true;
    if (gFps >= 20) return gFrameCount % 2 == 1;
    return gFrameCount % 4 == 1;
}

void spawn_firework() {
    const int x = randomInt(0, 1024);
    const int y = randomInt(0, 768);
    const int kind = 4000 + randomInt(1, 9);
    spawnParticle(static_cast<float>(x), static_cast<float>(y), kind, 0, 0);
}

// Draws t centred on 512 by hand, starting at 512 - w / 2.
void draw_victory_line(const Text& t, float y) {
    const int w = gFontVictory.GetTxtWidth(t);
    gFontVictory.DrawText(t, static_cast<float>(512 - w / 2), y, 1, 0);
}

void draw_win_screen(TSpieler& p) {
    setDrawScale(1, 1);
    gImgVictory.PaintXY(512, 384);
    draw_victory_line(intToText(p.LevelPoints), 5);
    draw_victory_line(gTexts.getValue(u"pointsinthisgame"), 38);
    if (text_button(700, 480, 3, 1, gTexts.getValue(u"ok")) == kButtonClicked || gKeyEnter == 1 ||
        gKeyEsc == 1)
        gLevelDone = kConfirmed;
}

void close_level(TSpieler& p) {
    p.LevelDone();
    // With -1, Match3_CheckLevelDone and screenWin stay idle until the next level load sets the
    // counter back to 0.
    gLevelDone = -1;
    p.LevelUp();
    p.SaveToDisk();
    p.checkStoryPage();
    p.ResetResume();
    gLevelWon = 1;
    changeScreen(p.isStoryPageShow == 1 ? kScreenStory : kScreenRoadmap, 0, 0);
}

} // namespace

int Match3_CheckLevelDone() {
    if (gMossCount != 0 || gLevelDone != 0 || gScreen != kScreenGame) return 0;
    TSpieler& p = board_player();
    if (p.isAllItemsDestroyed(p.Level) != 1) return 0;
    gLevelDone = 1;
    trace(u"Level " + intToText(p.Level) + u" abgeschlossen!");
    if (gGrumbo.inAction != 0) gGrumbo.Stop();
    return 0;
}

int screenWin() {
    Match3_CheckLevelDone();
    if (gLevelDone <= 0) return 0;
    TSpieler& p = board_player();
    // Paused frames freeze the counter and hide the victory picture, but fireworks still spawn.
    const bool running = gPauseState == -1;

    if (gLevelDone == 2 && running) play_music(u"win.ogg");
    if (gLevelDone == 8 && running) book_points(p);

    if (firework_frame()) spawn_firework();

    if (running) {
        if (gLevelDone < kWaitStep) ++gLevelDone;
        if (gLevelDone > kConfirmed) gLevelDone = kConfirmed;
    }

    // At 0.0125 per step the picture is fully opaque by step 80 (80 × 0.0125 = 1).
    float a = gLevelDone * 0.0125f;
    setDrawAlpha(a < 0 ? 0 : a > 1 ? 1 : a);
    if (running && gLevelDone < kConfirmed) draw_win_screen(p);

    // Undoes the fade and scale, and resets the clip to the whole 1024 × 768 screen, so later
    // drawing is not affected.
    setBlendMode(kBlendAlpha);
    setDrawScale(1, 1);
    setDrawAlpha(1.0f);
    setClipRect(0, 0, 1024, 768);

    if (gLevelDone == kConfirmed) close_level(p);
    return 0;
}
