// The publisher splash pages (screen -2) and their configuration file.
#pragma once

#include "platform/image.h"
#include "platform/text.h"

// Pages the tables hold (1 to 6; element 0 stays empty).
constexpr int kSplashPages = 6;
// The longest a page that may not be skipped stays, in frames (one minute at
// 40 frames per second). Such a page whose time is 0 or less, or longer than
// this, ends after this many frames instead, so a damaged file cannot hold
// the player on it for ever; a page the player may skip keeps its time.
constexpr int kSplashMaxTime = 2400;

// Picture file of each page, relative to "data/branding/"; "none" is not shown.
extern Text gSplashFile[kSplashPages + 1];
// Frames each page stays on screen, as the configuration says; 0 or less
// never ends a page by time (but see kSplashMaxTime).
extern int gSplashTime[kSplashPages + 1];
// 1 when the player may skip the page.
extern int gSplashSkip[kSplashPages + 1];
// Each page's picture, loaded with page 1; nothing when it could not be loaded.
extern Image gSplashImage[kSplashPages + 1];
// Number of pages to show (0 to 6).
extern int gSplashCount;
// The page on screen.
extern int gSplashPage;
// Frames the page has been shown.
extern int gSplashTick;

// Reads "data/branding/splashconfig.txt" into the page tables and gSplashCount.
int load_splashconfig();
int screenVurkPrepare(int page);
int screenVurkShow();
