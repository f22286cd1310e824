#include "app/besttimes.h"

int reset_besttimes() { return 0; }

int load_besttimes() { return 0; }
