/*
 * Defines the game screen's picture holders as globals shared by the loading, drawing and input
 * code; some tables hold more entries than their users index.
 */
#include "match3/board_pictures.h"

TBild gImgM3Top;
TBild gImgM3Menu, gImgM3MenuHover;
TBild gImgCellRow[15];
TBild gImgBorder[31];
TBild gImgCell;
TBild gImgMoss;
TBild gImgCellMask;
TBild gImgCellMark;
TBild gImgItem[30];
TBild gImgArrow[7];
TBild gImgVictory;
TBild imgLevel;

TBild gImgPuEyes[5][5];
TBild gImgPuItem[5];
TBild gImgPuDisabled[5];
TBild gImgPuHolder[5];
TBild gImgPuShell[5];
TBild gImgPuHolderOff[5];
TBild gImgLogoGlow;
TBild gImgGameOn;
TBild gImgLevelBG;
TBild gImgColl;
