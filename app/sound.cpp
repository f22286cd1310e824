/*
 * Sound effects and music. load_sounds allocates both channels and fills gSfx by number, but only
 * if the probe load of button.ogg succeeds. play_sfx plays each effect at most once per frame,
 * panned by screen x, because update_music clears the played flags 1 to 50 on every call.
 * update_music also ramps the music toward the configured volume and scales it by the fader
 * brightness, except on the transitions that music_ignores_fader lists. play_music replaces the
 * looping clip on the music channel.
 */
#include "app/sound.h"

#include "app/config.h"
#include "app/input.h"
#include "app/screens.h"
#include "match3/game_screen.h"
#include "platform/sound_prefetch.h"

#include <climits>

SoundClip gSfx[51];
int gSfxPlayed[51] = {};
int gSfxAvailable = 0;
AudioChannel gMusicChannel;
SoundClip gMusicSound;
AudioChannel gSecondChannel;
Text gMusicFile;

namespace {

const char16_t* const kSfxFolder = u"data/sound/";
constexpr int kRampStep = 5;
constexpr int kSilentBelow = 10;

// The effect files by number, in the order they are loaded.
struct SfxFile {
    int n;
    const char16_t* file;
};
// Each entry's number is its index in gSfx. For example, icecrack.ogg is effect 19, the main
// menu's ice sound.
constexpr SfxFile kSfxFiles[] = {
    {3, u"mark1.ogg"},       {4, u"mark2.ogg"},          {5, u"turnup.ogg"},
    {6, u"turndown.ogg"},    {8, u"hint.ogg"},           {2, u"button.ogg"},
    {14, u"bomb.ogg"},       {15, u"bombplaced.ogg"},    {10, u"pucollect.ogg"},
    {9, u"match.ogg"},       {1, u"enterping.ogg"},      {13, u"laypart.ogg"},
    {11, u"pustart.ogg"},    {16, u"obstacle.ogg"},      {17, u"removetile.ogg"},
    {12, u"puno.ogg"},       {18, u"sweep.ogg"},         {19, u"icecrack.ogg"},
    {7, u"nomove.ogg"},      {20, u"grumboappears.ogg"}, {21, u"grumbohit.ogg"},
    {22, u"grumbomiss.ogg"},
};

// One step of the ramp toward the chosen volume. The steps stop short of the
// integer limits, so a volume far out of range cannot overflow.
void ramp_music_volume() {
    int& now = gConfig.musiklaut;
    const int goal = gConfig.musiklautsoll;
    // The volume moves 5 per call toward the goal.
    if (now < goal && now <= INT_MAX - kRampStep) now += kRampStep;
    if (now > goal && now >= INT_MIN + kRampStep) now -= kRampStep;
    // A goal below 10 silences the music at once instead of ramping down.
    if (goal < kSilentBelow) now = 0;
}

// Between the main menu and the map, in either direction, the music keeps its
// volume through the fader; from the map into a level it fades again.
bool music_ignores_fader() {
    bool plain = false;
    if (gScreen == kScreenLoading) plain = true;
    if (gScreen == kScreenMainmenu && gFadeTarget == kScreenRoadmap) plain = true;
    if (gFadeTarget == kScreenMainmenu && gScreen == kScreenRoadmap) plain = true;
    if (gScreen == kScreenMainmenu && gPrevScreen == kScreenRoadmap) plain = true;
    if (gPrevScreen == kScreenMainmenu && gScreen == kScreenRoadmap) plain = true;
    // Returning from a finished level to the map keeps the music at full volume.
    if (gScreen == kScreenGame && gFadeTarget == kScreenRoadmap && gLevelDone > 0) plain = true;
    // Checked last, so the step from the map into a level always follows the fader, even if an
    // earlier rule matched.
    if (gScreen == kScreenRoadmap && gFadeTarget == kScreenGame) plain = false;
    return plain;
}
} // namespace

SoundClip load_sfx(const Text& file, int flags) {
    return loadSoundClip(kSfxFolder + file, flags);
}

void prefetch_sounds() {
    prefetchSoundClip(kSfxFolder + Text(u"button.ogg"));
    for (const SfxFile& sfx : kSfxFiles)
        prefetchSoundClip(kSfxFolder + Text(sfx.file));
}

int load_sounds() {
    gMusicChannel = allocAudioChannel();
    gSecondChannel = allocAudioChannel();
    gSfxAvailable = 1;
    // The probe clip itself is not kept. If it fails, gSfx stays empty, so play_sfx returns early
    // for every number.
    if (!load_sfx(u"button.ogg", 1)) gSfxAvailable = 0;
    if (gSfxAvailable == 1) {
        gSfxPlayed[0] = 0;
        for (const SfxFile& sfx : kSfxFiles)
            gSfx[sfx.n] = load_sfx(sfx.file, 0);
    }
    stopAudioChannel(gSecondChannel);
    gMusicFile = u"";
    return 0;
}

int play_sfx(int n, int x) {
    // The tables hold 51 entries. Number 0 is never loaded, so it plays nothing.
    if (n < 0 || n > 50) return 0;
    if (gConfig.soundlaut <= kSilentBelow || gSfxPlayed[n] != 0 || !gSfx[n]) return 0;
    AudioChannel c = playSoundOnChannel(gSfx[n]);
    setVolumeOnChannel(c, static_cast<float>(gConfig.soundlaut) * kVolumeFactor);
    // Centre x 512 gives pan 0. x 1024 gives about 0.435 and x 0 about -0.435.
    setPanOnChannel(c, static_cast<float>(x - 512) * 0.0017f * 0.5f);
    gSfxPlayed[n] = 1;
    return 0;
}

int play_music(const Text& file) {
    gMusicFile = file;
    // The old track stops first. The volume below is set even when the new clip fails to load.
    stop_music();
    gMusicSound = loadSoundClip(u"data/music/" + file, kSoundLoop);
    // update_music resumes this channel whenever it is not playing and gPauseState is -1.
    if (gMusicSound) gMusicChannel = cueSoundOnChannel(gMusicSound);
    setVolumeOnChannel(gMusicChannel, static_cast<float>(gConfig.musiklaut) * kVolumeFactor);
    return 0;
}

int stop_music() {
    stopAudioChannel(gMusicChannel);
    return 0;
}

int update_music() {
    // On the splash pages the volume is neither ramped nor changed.
    if (gScreen == kScreenSplash) return 0;
    ramp_music_volume();
    const float plain = static_cast<float>(gConfig.musiklaut) * kVolumeFactor;
    // 0.00390625 is 1/256. For example, at fader level 128 the music plays at half its configured
    // volume.
    float v = plain * static_cast<float>(gFadeLevel) * 0.00390625f;
    if (music_ignores_fader()) v = plain;
    // Runs once per frame, so each effect may play again in the next frame.
    for (int i = 1; i <= 50; ++i)
        gSfxPlayed[i] = 0;
    setVolumeOnChannel(gMusicChannel, v);
    if (gPauseState == -1 && !isChannelPlaying(gMusicChannel)) resumeAudioChannel(gMusicChannel);
    return 0;
}
