// The input of a new player's road from a cold start on the project's data
// set: F3 held on the first splash page (developer mode), the ice broken,
// "startgame", the name "Wilma", the two story pages, the map's help dialog,
// level 1's waypoint and the game's help pages closed, so that the board of
// level 1 takes clicks from frame 780 on.
#pragma once

inline constexpr const char* kRoadToLevel1 = R"(at 5: keydown 114
at 8: keyup 114
at 10: keydown 27
at 12: keyup 27
at 20: keydown 27
at 22: keyup 27
at 470: click 1 517 600
at 480: click 1 517 573
at 505: type "Wilma"
at 520: click 1 602 484
at 545: click 1 517 573
at 580: click 1 900 730
at 610: click 1 900 730
at 660: click 1 512 586
at 690: click 1 45 170
at 750: click 1 512 610
at 765: click 1 512 610
)";
