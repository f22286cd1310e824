#include "app/dialogs_info.h"

int popup_credits() {
    return 0;
}

int popup_champions() {
    return 0;
}

int popup_helproadmap() {
    return 0;
}
