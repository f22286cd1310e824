// The player dialogs: the player list (103), the name entry (105) and the
// deletion prompt (106).
#pragma once

// The current slot when the player list started a new player.
extern int gPrevPl;
// 1 while the name entry was opened for a first player.
extern int gFirstPlayerEntry;
// Characters typed into the name being entered.
extern int gNameLength;

int manager();
int newplayer();
int delplayer();
