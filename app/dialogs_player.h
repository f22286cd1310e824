// The player dialogs: the player list (103), the name entry (105) and the
// deletion prompt (106).
#pragma once

// The current slot when the player list started a new player.
extern int gPrevPl;
// 1 while the name entry was opened for a first player.
extern int gFirstPlayerEntry;
// Characters typed into the name being entered.
extern int gNameLength;

// The longest name, in characters (the best-times file holds 12 bytes).
constexpr int kNameMaxLength = 12;
// A character is added only while the name so far is narrower than this.
constexpr int kNameMaxWidth = 140;

int manager();
int newplayer();
int delplayer();
// Makes the current player's entered name final: trimmed, "noname" when
// empty, at most 12 characters. Returns 1.
int finish_player_name();
