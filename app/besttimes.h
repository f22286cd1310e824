// The best time of every level with its holder, in "besttimes.psv".
#pragma once

int reset_besttimes();
int load_besttimes();
