#include "match3/preview.h"

int load_for_preview_match3() { return 0; }
