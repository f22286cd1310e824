#include "app/popups.h"

int gStatePopup = 0;
int gRunPopup = 0;
int gPopupDirection = 0;
int gUiLayer = 0;

int open_popup(int id) { return 0; }

int run_popups() { return 0; }
