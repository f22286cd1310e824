// Program-wide objects created once by the start-up.
#pragma once

#include "framework/language_file.h"

// The text table, read from "data/texts/codetexts.txt".
extern vurkTLanguageFile gTexts;

// Creates every program-wide object and table (start-up step 5).
int create_program_state();
