// The dialog system.
#pragma once

// Id of the open dialog.
extern int gStatePopup;
// 0 closed; 1 to 16 while opening, 16 open, 16 down to 0 while closing.
extern int gRunPopup;
// 1 opening or open, 2 closing.
extern int gPopupDirection;
// 1 screen widgets react, 2 dialog widgets react.
extern int gUiLayer;

int open_popup(int id);
int run_popups();
