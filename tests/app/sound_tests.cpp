// Sound effects and music: loading with the probe, one effect per number and
// frame, the volume and pan rules, the music ramp and its fader rules, and
// the pause. Checked through the channels and the audio log.
#include "tests/app/state_fixture.h"

#include "match3/game_screen.h"

#include <climits>

namespace {

// Effect number n is the n-th name here: load_sounds fills gSfx[1] to gSfx[22], and play_sfx(19,
// …) plays icecrack. Removing button, number 2, leaves no effect loaded at all, so its file is the
// probe.
const char* const kEffectFiles[] = {
    "enterping", "button",        "mark1",      "mark2",     "turnup",     "turndown",
    "nomove",    "hint",          "match",      "pucollect", "pustart",    "puno",
    "laypart",   "bomb",          "bombplaced", "obstacle",  "removetile", "sweep",
    "icecrack",  "grumboappears", "grumbohit",  "grumbomiss"};

// Each test runs in a temporary folder that holds every effect and both tracks. No effect is
// loaded or marked as played this frame. Effects are at 210, and the music ramp is at 0 with 140
// as its goal. The screen is the main menu, with the fade level at 256; by the fader test below,
// 128 halves the music.
class Sound : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        enter_temp_folder();
        for (const char* name : kEffectFiles)
            write_wav(std::string("data/sound/") + name + ".ogg");
        write_wav("data/music/titel.ogg");
        write_wav("data/music/roadmap.ogg");
        for (SoundClip& clip : gSfx)
            clip = nullptr;
        for (int& played : gSfxPlayed)
            played = 0;
        gSfxAvailable = 0;
        gMusicSound = nullptr;
        gConfig.soundlaut = 210;
        gConfig.musiklautsoll = 140;
        gConfig.musiklaut = 0;
        gScreen = kScreenMainmenu;
        gFadeState = 1;
        gFadeLevel = 256;
        gLevelDone = 0;
    }
    // The audio log lines of one kind of call.
    std::vector<AudioLine> lines(const std::string& op) {
        std::vector<AudioLine> out;
        for (const AudioLine& a : audio_lines())
            if (a.op == op) out.push_back(a);
        return out;
    }
    // The music volume update_music sets in one frame.
    double music_volume_after_update() {
        update_music();
        return lines("volume").back().volume;
    }
};

// Slot 0 and the slots above 22 stay empty, and the music channel and the second channel are two
// different channels.
TEST_F(Sound, LoadsTheEffectsAndStopsTheSecondChannel) {
    load_sounds();
    EXPECT_EQ(gSfxAvailable, 1);
    EXPECT_FALSE(gSfx[0]);
    for (int n = 1; n <= 22; ++n)
        EXPECT_TRUE(gSfx[n]) << n;
    for (int n = 23; n <= 50; ++n)
        EXPECT_FALSE(gSfx[n]) << n;
    EXPECT_TRUE(gMusicChannel);
    EXPECT_TRUE(gSecondChannel);
    EXPECT_NE(gMusicChannel, gSecondChannel);
    EXPECT_EQ(toUtf8(gMusicFile), "");
    // No track has been started, so the single logged stop is the second channel's.
    EXPECT_EQ(lines("stop").size(), 1u);
}

TEST_F(Sound, WithoutTheProbeEffectThereAreNoEffects) {
    std::filesystem::remove(temp.native("data/sound/button.ogg"));
    load_sounds();
    EXPECT_EQ(gSfxAvailable, 0);
    for (int n = 1; n <= 50; ++n)
        EXPECT_FALSE(gSfx[n]) << n;
    // With gSfxAvailable at 0, play_sfx returns before logging any play.
    play_sfx(5, 512);
    EXPECT_TRUE(lines("play").empty());
}

TEST_F(Sound, AnEffectSoundsOncePerFramePannedForTheFirstX) {
    load_sounds();
    play_sfx(19, 812);
    play_sfx(19, 0);
    play_sfx(5, 0);
    // Number 19 sounds only at its first call in this frame, so its second call is dropped; number
    // 5 still plays. That gives two plays and two pans, each panned by its own call's x.
    std::vector<AudioLine> plays = lines("play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "data/sound/icecrack.ogg");
    std::vector<AudioLine> pans = lines("pan");
    ASSERT_EQ(pans.size(), 2u);
    // The expected pans fit (x − 512) × 0.00085: x 812 gives 300 × 0.00085 = 0.255, and x 0 gives
    // −0.4352.
    EXPECT_NEAR(pans[0].pan, 0.255, 1e-6);
    EXPECT_NEAR(pans[1].pan, -0.4352, 1e-6);
    // Effect volume is soundlaut over 280: 210 / 280 = 0.75.
    EXPECT_NEAR(lines("volume").back().volume, 210.0 / 280, 1e-5);

    // The next frame's bookkeeping lets it sound again.
    update_music();
    // update_music clears the per-frame marks, so 19 sounds again; x 1023 pans to 511 × 0.00085 =
    // 0.43435.
    play_sfx(19, 1023);
    EXPECT_EQ(lines("play").size(), 3u);
    EXPECT_NEAR(lines("pan").back().pan, 0.43435, 1e-6);
}

TEST_F(Sound, EffectsNeedAVolumeAboveTen) {
    load_sounds();
    gConfig.soundlaut = 10;
    // A volume of 10 stops the play before the effect is marked, so the call with 11 in the same
    // frame still sounds.
    play_sfx(2, 512);
    EXPECT_TRUE(lines("play").empty());
    EXPECT_EQ(gSfxPlayed[2], 0);
    gConfig.soundlaut = 11;
    play_sfx(2, 512);
    ASSERT_EQ(lines("play").size(), 1u);
    EXPECT_NEAR(lines("volume").back().volume, 11.0 / 280, 1e-6);
}

TEST_F(Sound, NewTrackIsCuedAndStartsAtTheNextUpdate) {
    load_sounds();
    gConfig.musiklaut = 0;
    play_music(u"titel.ogg");
    EXPECT_EQ(toUtf8(gMusicFile), "titel.ogg");
    ASSERT_EQ(lines("cue").size(), 1u);
    EXPECT_EQ(lines("cue")[0].clip, "data/music/titel.ogg");
    EXPECT_FALSE(isChannelPlaying(gMusicChannel));
    EXPECT_EQ(lines("volume").back().volume, 0);

    // musiklaut is still 0, so the cued track waits silent until update_music resumes it and the
    // ramp lifts it by five, to 5 / 280.
    update_music();
    EXPECT_TRUE(isChannelPlaying(gMusicChannel));
    EXPECT_EQ(lines("resume").size(), 1u);
    EXPECT_NEAR(lines("volume").back().volume, 5.0 / 280, 1e-6);

    // A second track stops the first and starts from its beginning.
    const AudioChannel first = gMusicChannel;
    play_music(u"roadmap.ogg");
    EXPECT_FALSE(isChannelPlaying(first));
    EXPECT_NE(gMusicChannel, first);

    // A track that cannot be loaded leaves the old, stopped channel.
    const AudioChannel second = gMusicChannel;
    play_music(u"missing.ogg");
    EXPECT_EQ(gMusicChannel, second);
    EXPECT_FALSE(isChannelPlaying(second));
}

TEST_F(Sound, RampClimbsByFiveAFrameToTheChosenVolume) {
    struct Case {
        int from, goal;
        int frames;   // updates run
        int expected; // musiklaut afterwards
    };
    // The ramp moves musiklaut five at a time and never steps past musiklautsoll. From 0 toward
    // 142 it stops at 140, and at INT_MAX − 2 toward INT_MAX it stays put. A goal below 10 sends
    // it straight to 0, even from 100, in one update.
    const Case cases[] = {
        {0, 140, 27, 135},
        {0, 140, 28, 140},
        {0, 140, 40, 140},
        {200, 140, 12, 140},
        {0, 142, 40, 140},
        {0, 9, 1, 0},
        {100, 9, 1, 0},
        {0, 10, 2, 10},
        // Volumes far out of range step without overflowing.
        {INT_MAX - 2, INT_MAX, 3, INT_MAX - 2},
        {INT_MIN + 2, INT_MIN, 3, 0},
        {0, INT_MAX, 2, 10},
    };
    for (const Case& c : cases) {
        gConfig.musiklaut = c.from;
        gConfig.musiklautsoll = c.goal;
        for (int i = 0; i < c.frames; ++i)
            update_music();
        EXPECT_EQ(gConfig.musiklaut, c.expected) << c.from << " -> " << c.goal;
    }
}

TEST_F(Sound, MusicFollowsTheFaderExceptBetweenMenuAndMap) {
    load_sounds();
    play_music(u"titel.ogg");
    struct Case {
        int screen, prev, target, levelDone, fade;
        bool faded;
    };
    // The music is scaled by the fade level, and 128 halves it. It is left unscaled on the loading
    // screen, on any switch between main menu and roadmap in either direction (given by fade
    // target or by previous screen), and when a game goes to the roadmap with gLevelDone set.
    const Case cases[] = {
        {kScreenMainmenu, 0, 0, 0, 128, true},
        {kScreenLoading, 0, 0, 0, 128, false},
        {kScreenMainmenu, 0, kScreenRoadmap, 0, 128, false},
        {kScreenRoadmap, 0, kScreenMainmenu, 0, 128, false},
        {kScreenMainmenu, kScreenRoadmap, 0, 0, 128, false},
        {kScreenRoadmap, kScreenMainmenu, 0, 0, 128, false},
        {kScreenGame, 0, kScreenRoadmap, 1, 128, false},
        {kScreenGame, 0, kScreenRoadmap, 0, 128, true},
        {kScreenRoadmap, kScreenMainmenu, kScreenGame, 0, 128, true},
        {kScreenStory, 0, kScreenRoadmap, 0, 128, true},
    };
    for (const Case& c : cases) {
        gConfig.musiklaut = 140;
        gConfig.musiklautsoll = 140;
        gScreen = c.screen;
        gPrevScreen = c.prev;
        gFadeTarget = c.target;
        gLevelDone = c.levelDone;
        gFadeLevel = c.fade;
        // 140 × 0.00357143 is about 140 / 280, close to 0.5.
        const double plain = 140 * 0.00357143;
        EXPECT_NEAR(music_volume_after_update(), c.faded ? plain * 0.5 : plain, 1e-6)
            << c.screen << " " << c.prev << " " << c.target << " " << c.levelDone;
    }
}

TEST_F(Sound, TheBlackFrameOfASwitchSilencesTheMusic) {
    load_sounds();
    play_music(u"titel.ogg");
    gConfig.musiklaut = 140;
    changeScreen(kScreenRoadmap + 100, 0, 0);
    // The switch's black frame brings the music to volume 0; one fader step into the fade-in gives
    // an eighth of the plain volume.
    runFader();
    EXPECT_EQ(music_volume_after_update(), 0);
    startFadeIn();
    runFader();
    EXPECT_NEAR(music_volume_after_update(), 140 * 0.00357143 / 8, 1e-6);
}

TEST_F(Sound, NothingHappensOnTheSplashPages) {
    load_sounds();
    play_music(u"titel.ogg");
    gSfxPlayed[3] = 1;
    gScreen = kScreenSplash;
    const size_t before = audio_lines().size();
    // On the splash screen update_music logs nothing, leaves the ramp at 0, keeps the effect marks
    // and does not start the cued track.
    update_music();
    EXPECT_EQ(audio_lines().size(), before);
    EXPECT_EQ(gConfig.musiklaut, 0);
    EXPECT_EQ(gSfxPlayed[3], 1);
    EXPECT_FALSE(isChannelPlaying(gMusicChannel));
}

TEST_F(Sound, PausedMusicResumesOnlyOnceThePauseEnds) {
    load_sounds();
    play_music(u"titel.ogg");
    update_music();
    ASSERT_TRUE(isChannelPlaying(gMusicChannel));

    gMouseEnabled = 1;
    // poll_input turns the suspend event into one pause of the music.
    input_feed::appEvent(kAppEventSuspended);
    poll_input();
    EXPECT_EQ(lines("pause").size(), 1u);
    for (int frame = 0; frame < 3; ++frame)
        update_music();
    EXPECT_FALSE(isChannelPlaying(gMusicChannel));
    EXPECT_EQ(gConfig.musiklaut, 20); // the ramp goes on while paused

    // Setting gPauseState to −1 ends the pause; the next update resumes the track, which logs the
    // second resume line.
    gPauseState = -1;
    update_music();
    EXPECT_TRUE(isChannelPlaying(gMusicChannel));
    EXPECT_EQ(lines("resume").size(), 2u);

    // A stopped track is never started again.
    stop_music();
    update_music();
    update_music();
    EXPECT_FALSE(isChannelPlaying(gMusicChannel));
    EXPECT_EQ(lines("resume").size(), 2u);
}

} // namespace
