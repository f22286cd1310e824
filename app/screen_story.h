// The story pages (screen 14).
#pragma once

int screenStoryPrepare();
int screenStoryShow();
