// The dialogs that steer a game: exit (99), resume (107), the in-game menu
// (298) and the new-game confirmation (432).
#pragma once

int popup_exitconfirm();
int popup_resumegame();
int popup_ingamemenu();
int popup_newgame();
