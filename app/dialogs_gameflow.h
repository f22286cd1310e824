// The dialogs that steer a game: exit (99), resume (107), the in-game menu
// (298) and the new-game confirmation (432).
#pragma once

// The frame in which the new-game confirmation appeared.
extern int gNewGameShownFrame;
// The last frame in which it was shown.
extern int gNewGameLastFrame;
// Frames after its appearance before the confirmation's "yes" takes a click.
constexpr int kNewGameYesDelay = 16;

int popup_exitconfirm();
int popup_resumegame();
int popup_ingamemenu();
int popup_newgame();
