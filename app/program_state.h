// Program-wide objects created once by the start-up.
#pragma once

#include "framework/language_file.h"

// The text table, read from "data/texts/codetexts.txt".
extern vurkTLanguageFile gTexts;

// Puts every program-wide value and table in its start state (start-up step
// 5). The tables are fixed arrays defined with their start values; the two
// values that start at -1 are set here.
int create_program_state();
