#include "app/dialog_level_details.h"

int popup_leveldetails() {
    return 0;
}
