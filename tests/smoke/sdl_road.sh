#!/usr/bin/env bash
# The road of a new player on the real SDL back end under Xvfb, driven with
# xdotool: the splash pages (F3 held on the first switches on the developer
# mode), the loading screen, the main menu (the ice, "startgame", a new
# player's name), both story pages, the map with its help dialog, level 1's
# waypoint, the game screen with its help dialog, the level won with F3, the
# win screen, the map again, the main menu and its exit dialog. The screens
# are followed through the game's debug log; the game must end with code 0,
# show no message box, and leave the new player on level 2.
#
# Usage: tests/smoke/sdl_road.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl road"
# A new player's game starts in full screen; with no window manager to
# resize the window, a screen of the game's own size keeps the window and
# SDL's idea of it the same, so clicks land where they are aimed.
xvfb_screen=1024x768x24
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

source "$(dirname "$0")/xvfb_road.sh"

road_to_map
# The level's clock (the best time) counts seconds of the wall clock: it can
# only run while the level is on, so it is bounded by what the test saw pass
# from before the click that opens the level to the win.
level_opened=$SECONDS
open_level_one
# F3 wins only after 200 frames of play.
wait_frames 200
step "level 1 won" "-> screenWin() Bestzeitenpunkte ermitteln" press_key F3
level_seconds=$((SECONDS - level_opened + 1))
wait_frames 200
step "the map after the win" "-> mapstuff_load_dynamic()" click_at 700 480
wait_frames 160
step "the main menu" "-> screenMainmenuPrepare()" click_at 120 660
wait_frames 40
step "the exit dialog" "config wird gespeichert" click_at 925 740
wait_frames 20

# The exit dialog's ok ends the game: clicked again while it still runs
# after effect_frames frames.
deadline=$((SECONDS + show_seconds))
while alive; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game still runs $show_seconds s after the exit dialog's ok; $(seen)"
    find_window
    [ -n "$window" ] || {
        sleep 0.1
        continue
    }
    xdotool mousemove --window "$window" 597 484 mousedown 1
    until=$(($(frames) + 3))
    while alive && [ "$(frames)" -lt "$until" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    xdotool mouseup 1
    until=$(($(frames) + effect_frames))
    while alive && [ "$(frames)" -lt "$until" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
done
alive && fail "the game still runs after the exit dialog's ok; $(seen)"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || died "with code $code after the exit dialog"

# The new player in slot 1 is on level 2 (the profile's fifth number).
profile="$work/data-home/Vurkhaus/Frimbel/players1.psv"
[ -f "$profile" ] || fail "no profile saved"
level=$(od -An -t d4 -j 16 -N 4 "$profile" | tr -d ' ')
name=$(tail -c 5 "$profile")
[ "$level" = 2 ] && [ "$name" = Wilma ] || fail "the profile holds level $level for \"$name\""
# Level 1's best time (seconds, then the 12-character name) is the player's.
best="$work/data-home/Vurkhaus/Frimbel/besttimes.psv"
[ -f "$best" ] || fail "no best times saved"
seconds=$(od -An -t d4 -N 4 "$best" | tr -d ' ')
holder=$(dd if="$best" bs=1 skip=4 count=5 status=none)
[ "$seconds" -ge 0 ] && [ "$seconds" -le "$level_seconds" ] && [ "$holder" = Wilma ] ||
    fail "level 1's best time is $seconds s by \"$holder\" (the level was on for at most $level_seconds s)"
[ -s "$work/stderr.log" ] && {
    cat "$work/stderr.log" >&2
    fail "the game wrote to stderr"
}

echo "$test_name: OK (splash, loading, menu, story, map, level 1 won, map, menu, exit)"
exit 0
