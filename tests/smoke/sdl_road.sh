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

# How many debug-log lines contain the text.
lines_with() {
    grep -cF -- "$1" "$work/trace.log"
}

# Waits up to $2 seconds for more than $3 lines with the text $1.
wait_for_line() {
    local text=$1 seconds=$2 before=$3 tenths
    for ((tenths = 0; tenths < seconds * 10; ++tenths)); do
        [ "$(lines_with "$text")" -gt "$before" ] && return 0
        alive || died "while waiting for \"$text\""
        sleep 0.1
    done
    return 1
}

# A press that lasts a few frames, so the game sees the button or key held.
# The window is looked up each time, since SDL may have replaced it.
click_at() {
    find_window
    [ -n "$window" ] || fail "the 1024x768 window titled \"Frimbel\" went away"
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}
press_key() {
    xdotool keydown "$1" sleep "${2:-0.15}" keyup "$1"
}

# Repeats an action (a click or a key) until the debug log shows its effect:
# step WHAT TEXT ACTION... — a press made while the fader or an animation
# holds the input is simply made again.
step() {
    local what=$1 text=$2
    shift 2
    local before try
    before=$(lines_with "$text")
    for ((try = 1; try <= 15; ++try)); do
        "$@"
        wait_for_line "$text" 3 "$before" && {
            echo "$test_name: $what (try $try)"
            return 0
        }
    done
    fail "$what: no \"$text\" in the debug log after 15 tries"
}

start_game
wait_for_window
wait_for_line "-> screenVurkPrepare(1)" 20 0 || fail "no splash page"
# The pointer over the window gives it the keyboard (no window manager here).
find_window
xdotool mousemove --window "$window" 512 384
press_key F3 0.5
wait_for_line "-> screenLoadscreenPrepare()" 20 0 || fail "no loading screen after the splash pages"
wait_for_line "-> screenMainmenuPrepare()" 120 0 || fail "the loading screen did not end in the main menu"
echo "$test_name: splash pages and loading screen"
sleep 1

click_at 517 600 # the ice
sleep 1
step "the ice broken, \"startgame\" asks for a name" "Button gedrueckt: Start game" click_at 517 573
sleep 0.5
xdotool type --delay 80 Wilma
sleep 0.5
step "the name accepted" "config wird gespeichert" click_at 602 484
sleep 1
step "story page 1" "-> menustuff_delete_dynamic()" click_at 517 573
sleep 1
step "story page 2" "data/story/story1.jpg (data/story/story1.jpg) entladen." click_at 900 730
sleep 1
step "the map" "-> mapstuff_load_dynamic()" click_at 900 730
sleep 1.5
click_at 512 586 # the map's help dialog
sleep 1
step "level 1 on the game screen" "<- screenGamePrepare()" click_at 45 170
sleep 2
click_at 512 610 # the game's help pages
sleep 0.5
click_at 512 610
sleep 5 # F3 wins only after tick 200
step "level 1 won" "-> screenWin() Bestzeitenpunkte ermitteln" press_key F3
sleep 5
step "the map after the win" "-> mapstuff_load_dynamic()" click_at 700 480
sleep 4
step "the main menu" "-> screenMainmenuPrepare()" click_at 120 660
sleep 1
step "the exit dialog" "config wird gespeichert" click_at 925 740
sleep 0.5

# The exit dialog's ok ends the game.
for _ in $(seq 1 8); do
    alive || break
    click_at 597 484
    for _ in $(seq 1 30); do
        alive || break
        sleep 0.1
    done
done
alive && fail "the game still runs after the exit dialog's ok"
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
[ "$seconds" -ge 0 ] && [ "$seconds" -lt 60 ] && [ "$holder" = Wilma ] ||
    fail "level 1's best time is $seconds s by \"$holder\""
[ -s "$work/stderr.log" ] && {
    cat "$work/stderr.log" >&2
    fail "the game wrote to stderr"
}

echo "$test_name: OK (splash, loading, menu, story, map, level 1 won, map, menu, exit)"
exit 0
