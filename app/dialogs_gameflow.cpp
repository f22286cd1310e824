#include "app/dialogs_gameflow.h"

int popup_exitconfirm() {
    return 0;
}

int popup_resumegame() {
    return 0;
}

int popup_ingamemenu() {
    return 0;
}

int popup_newgame() {
    return 0;
}
