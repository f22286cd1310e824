// The story pages (screen 14): one full-screen picture of the page that the
// current profile has due, the snow of the intro's first page and the button
// that leads on.
#pragma once

#include "app/bild.h"

// The picture of the current story page.
extern TBild gImgStory;
// Frames since the story page was entered; 0 at its prepare.
extern int gStoryTick;

int screenStoryPrepare();
int screenStoryShow();
// Loads "data/story/story<StoryPage>.jpg" into gImgStory.
int load_story_picture();
int unload_story_picture();
// Another screen takes over from a story page (the fader calls this before
// that screen's prepare): the page's picture gives its texture back.
void story_left();
