// The level-details dialog (551) of the level-select map.
#pragma once

int popup_leveldetails();
