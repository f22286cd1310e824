// The preview tables of all 100 levels.
#pragma once

// Reads every level file into the preview tables (loading screen).
int load_for_preview_match3();
