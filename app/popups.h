// The dialog system.
#pragma once

#include "platform/text.h"

// Id of the open dialog.
extern int gStatePopup;
// 0 closed; 1 to 16 while opening, 16 open, 16 down to 0 while closing.
extern int gRunPopup;
// 1 opening or open, 2 closing.
extern int gPopupDirection;
// 1 screen widgets react, 2 dialog widgets react.
extern int gUiLayer;

// Dialog ids.
constexpr int popupExitConfirm = 99;
constexpr int popupOptions = 100;
constexpr int popupCredits = 101;
constexpr int popupPlayerManager = 103;
constexpr int popupNewPlayer = 105;
constexpr int popupDeletePlayer = 106;
constexpr int popupResumeGame = 107;
constexpr int popupChampions = 111;
constexpr int popupHelpRoadmap = 112;
constexpr int popupIngameMenu = 298;
constexpr int popupNewGame = 432;
constexpr int popupHelp = 447;
constexpr int popupLevelDetails = 551;

// The dialog count while a dialog is fully open.
constexpr int kPopupOpen = 16;
// gPopupDirection values.
constexpr int kPopupOpening = 1;
constexpr int kPopupClosing = 2;
// The widget layers.
constexpr int kLayerScreen = 1;
constexpr int kLayerDialog = 2;

// Opens the dialog (sound 5 and a new opening count); 103 rebuilds the order
// of the player list, 99 saves the player and the settings first.
int open_popup(int id);
// Advances the open dialog's count and runs its routine; once per frame at
// the end of the screens that show dialogs.
int run_popups();
// The frame (0 small, 1 medium, 2 big) centred on the screen, with its title.
int draw_popup_frame(int kind, const Text& title);

// Keyboard equivalents of a dialog button, for popup_button_acts.
constexpr int kPopupKeyEscape = 1;
constexpr int kPopupKeyEnter = 2;
// 1 when a dialog button acts in this frame: it was clicked (text_button
// gave 3), Escape was hit or Enter is held (when `keys` lists them), and the
// dialog is fully open.
int popup_button_acts(int buttonResult, int keys);
