// The kinds of new items, and the clean-up of the start rows in swap mode.
#pragma once

// A colour 1 to 5 or, from level 3 on now and then, a bomb.
int Match3_RandomItemKind();
// Re-rolls items until no three equal items stand in a line.
int Match3_RemoveStartRows();
