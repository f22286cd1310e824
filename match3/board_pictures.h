// Pictures of the game screen: the board's (loaded once by the loading screen),
// the power-up holders', and the level background.
#pragma once

#include "app/bild.h"

// The head bar, drawn centred at (512, 44).
extern TBild gImgM3Top;
// The head bar's menu button and its hover picture.
extern TBild gImgM3Menu, gImgM3MenuHover;
// Column strips of 1 to 11 cells, pasted into the board frame.
extern TBild gImgCellRow[15];
// Border pieces 1 to 24 of the board frame.
extern TBild gImgBorder[31];
// The cell highlight.
extern TBild gImgCell;
// Moss over a cell.
extern TBild gImgMoss;
// The cell-sized mask that the cursor is tested against.
extern TBild gImgCellMask;
// The mark of a selected cell.
extern TBild gImgCellMark;
// Item pictures 1 to 15 (of 29 holders).
extern TBild gImgItem[30];
// Chain arrows 1 right, 2 left, 3 down, 4 up.
extern TBild gImgArrow[7];
// The win banner.
extern TBild gImgVictory;
// The board frame pre-rendered for the current level, drawn at (32, 74).
extern TBild imgLevel;

// Power-up holder k's blink pictures [k][1] and [k][2].
extern TBild gImgPuEyes[5][5];
// The power-up of holder k as an item (also the beetles of colour k).
extern TBild gImgPuItem[5];
// Holder k without charge.
extern TBild gImgPuDisabled[5];
// Holder k lit.
extern TBild gImgPuHolder[5];
// The shell under holder k.
extern TBild gImgPuShell[5];
// Holder k unlit.
extern TBild gImgPuHolderOff[5];
// The glow under beetles and bombs.
extern TBild gImgLogoGlow;
// The level-start banner.
extern TBild gImgGameOn;
// The background of the current level, top-left at (0, 0).
extern TBild gImgLevelBG;

// The cursor's hit picture, "data/UI/coll.png", loaded by menustuff_load; the
// board's input routines test it against gImgCellMask.
extern TBild gImgColl;
