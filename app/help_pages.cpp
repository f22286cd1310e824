#include "app/help_pages.h"

int popup_help() { return 0; }
