// The waypoints of the map: the broom walk between two of them, their
// pictures, the sign under the mouse and the start of a level by a click.
#pragma once

#include "app/spieler.h"

// One step of the broom's walk from waypoint `from` to the next one, at
// gMapTick hundredths of the way, with a spark and the sweep sound on frames
// 1, 25, 50, 75 and 100.
int roadmap_walk_broom(int from);
// Waypoints 1 to `count` (none beyond StoryLevel): the current one active
// with its glow, the others inactive.
int roadmap_draw_waypoints(const TSpieler& player, int count);
// The sign of the waypoint under the mouse and a click on it, waypoints 1 to
// `count`.
int roadmap_waypoint_signs(TSpieler& player, int count);
// Plays levelSelected: continues the suspended level when it is that one,
// else drops the snapshot and starts it fresh.
int start_selected_level(TSpieler& player);
// Goes to the game screen with the player's Level (StoryLevel when Level is
// no level).
int enter_level(TSpieler& player);
