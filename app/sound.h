// Sound effects by number and one music track at a time.
#pragma once

#include "platform/audio.h"
#include "platform/text.h"

// The effects by number; 1 to 22 are loaded by load_sounds.
extern SoundClip gSfx[51];
// 1 when effect n was started in the current frame; cleared by update_music.
extern int gSfxPlayed[51];
// 1 when the probe effect could be loaded.
extern int gSfxAvailable;
// The channel of the current music track.
extern AudioChannel gMusicChannel;
// The loaded music track.
extern SoundClip gMusicSound;
// A second channel; nothing plays on it, it is stopped after set-up and at the end.
extern AudioChannel gSecondChannel;
// The file name of the current music track.
extern Text gMusicFile;

// The factor from a volume of 0 to 280 to the channel's 0.0 to 1.0.
constexpr float kVolumeFactor = 0.00357143f;
// The effect of a pressed button.
constexpr int kSoundButton = 2;

// Sets up the channels and loads the effects (once, by the loading screen).
int load_sounds();
// Starts decoding load_sounds' effects in the background (start-up).
void prefetch_sounds();
// "data/sound/" + file, or nothing when it cannot be loaded.
SoundClip load_sfx(const Text& file, int flags);
// Plays effect n panned for the screen x, at most once per number and frame.
int play_sfx(int n, int x);
// Cues the looping track "data/music/" + file on a new channel.
int play_music(const Text& file);
int stop_music();
// The music ramp, its volume and the per-frame effect bookkeeping.
int update_music();
