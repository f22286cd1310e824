#include "app/program_state.h"

vurkTLanguageFile gTexts;

int create_program_state() { return 0; }
