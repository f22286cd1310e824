// Sound effects and music.
#pragma once

#include "platform/audio.h"

// The channel of the current music track.
extern AudioChannel gMusicChannel;
// A second channel, stopped when the program ends.
extern AudioChannel gSecondChannel;

int update_music();
