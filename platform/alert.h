// AlertBox: a modal message box with an OK button, captioned with the
// application title.
#pragma once

#include "platform/text.h"

void showAlert(const Text& text);
