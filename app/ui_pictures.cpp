/*
 * Defines the global dialog-frame and button pictures that the header declares.
 */
#include "app/ui_pictures.h"

TBild gImgPopupSmall;
TBild gImgPopupMedium;
TBild gImgPopupBig;
TBild gImgButton[11];
TBild gImgIconButton[11];
TBild gImgWobbleButton[11];
TBild gImgColl3;
