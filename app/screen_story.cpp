#include "app/screen_story.h"

int screenStoryPrepare() { return 0; }

int screenStoryShow() { return 0; }
