// The picture groups of the main menu and the dialogs: the group kept for the
// whole run, the group dropped while a level, the map or a story page is
// shown, the menu background and the week backgrounds of the levels.
#pragma once

#include "app/bild.h"
#include "platform/text.h"

// Kept for the whole run (menustuff_load); with gImgColl (board pictures)
// and the frames and buttons of app/ui_pictures.h.
// "data/UI/coll2.png", not drawn.
extern TBild gImgColl2;
// "data/UI/line.png", centred, not drawn.
extern TBild gImgLine;
// The 3x3 cell grid under the help diagrams, centred.
extern TBild gImgNiner;
// "data/texts/quiet.png" and "data/texts/loud.png", centred, not drawn.
extern TBild gImgQuiet, gImgLoud;
// The exploding tile and stone of the help pages, centred.
extern TBild gImgHelpTileExpl, gImgHelpStoneExpl;
// "data/UI/helparrow.png", centred, not drawn.
extern TBild gImgHelpArrow;
// The power-up canvas of the help pages, centred.
extern TBild gImgCharCanvas;
// The slider track of the options dialog, centred.
extern TBild gImgOptionsTrack;
// The full-screen check box and its mark, centred.
extern TBild gImgCheckbox, gImgCheckmark;
// The head bar picture of the help pages, centred.
extern TBild gImgUiTopFull;

// Loaded on every entry into the menu (menustuff_load_dynamic).
// The chain under the start buttons, centred.
extern TBild gImgKette;
// The champions table, centred.
extern TBild gImgScores;
// The menu's upper and lower borders, top-left anchor.
extern TBild gImgMenuBorderUp, gImgMenuBorderDown;
// "data/UI/scoresbar.png", centred, not drawn.
extern TBild gImgScoresBar;
// The current player's highlight in the player list, centred.
extern TBild gImgPlayerBar;
// The name field of the name entry, centred.
extern TBild gImgCreatePlayer;
// The player list's table, centred.
extern TBild gImgPlayerMenu;
// The ice over the start buttons: [1] broken, [2] whole; placed at the
// bottom centre.
extern TBild gImgMenuIce[3];

// Starts decoding the pictures of menustuff_load and menustuff_load_dynamic
// in the background.
void menustuff_prefetch();
int menustuff_load();
int menustuff_load_dynamic();
int menustuff_delete_dynamic();
// (Re)loads the menu background gImgMenuBG.
int reload_menu_BG();
// Starts decoding reload_menu_BG's picture in the background.
void prefetch_menu_BG();
// The background of the level's week: "data/bg/bg<week>.jpg" for levels 1 to
// 100, the menu background for any other number.
Text getCurrentBG(int level);
// The background of the current player's level.
Text getCurrentBG();
