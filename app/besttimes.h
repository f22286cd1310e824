// The best time of every level with its holder, in "besttimes.psv".
#pragma once

#include "platform/text.h"

// Best time of level 1 to 100 in seconds; -1 when there is none.
extern int gBestTime[101];
// Name of the player who set the level's best time.
extern Text gBestName[101];

// Clears every best time and writes the file.
int reset_besttimes();
// Reads "besttimes.psv" from the save folder.
int load_besttimes();
// Writes "besttimes.psv" to the save folder.
int save_besttimes();
