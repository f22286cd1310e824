/*
 * Holds the text table and sets the current player and the pause state to -1.
 */
#include "app/program_state.h"

#include "app/input.h"
#include "app/player_slots.h"

vurkTLanguageFile gTexts;

int create_program_state() {
    gCurPl = -1;
    gPauseState = -1;
    return 0;
}
