#include "app/dialog_options.h"

int gSliderDragSound = 0;
int gSliderDragMusic = 0;

int popup_options() {
    return 0;
}
