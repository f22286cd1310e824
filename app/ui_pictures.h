// Pictures of the dialog frames and the buttons, kept for the whole run.
// menustuff_load fills them; the dialogs and the widgets draw them.
#pragma once

#include "app/bild.h"

// The small dialog frame, "data/UI/popupsmall.png", centred.
extern TBild gImgPopupSmall;
// The medium dialog frame, "data/UI/popupmedium.png", centred.
extern TBild gImgPopupMedium;
// The big dialog frame, "data/UI/popupbig.png", centred.
extern TBild gImgPopupBig;
// Pictures of the text buttons, used from index 1 (1 large, 3 small, 5 to 7 game types).
extern TBild gImgButton[11];
// Pictures of the picture buttons, used from index 1 (10 the slider knob).
extern TBild gImgIconButton[11];
// Pictures of the wobbling text button, used from index 1 (6 to 8).
extern TBild gImgWobbleButton[11];
// The mouse's hit mask for picture buttons and map waypoints, "data/UI/coll3.png", centred.
extern TBild gImgColl3;
