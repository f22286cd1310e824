#include "app/sound.h"

AudioChannel gMusicChannel;
AudioChannel gSecondChannel;

int update_music() { return 0; }
