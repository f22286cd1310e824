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

# A press held for a few presented frames, so the game sees the button or key
# down whatever its pace. The window is looked up each time, since SDL may
# have replaced it.
click_at() {
    find_window
    [ -n "$window" ] || fail "the 1024x768 window titled \"Frimbel\" went away${other:+; found $other}"
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    wait_frames 3
    xdotool mouseup 1
}
# press_key KEY [FRAMES]
press_key() {
    xdotool keydown "$1"
    wait_frames "${2:-3}"
    xdotool keyup "$1"
}

# The frames an action is given to show its effect before it is made again.
effect_frames=120

# Repeats an action (a click or a key) until the debug log shows its effect:
# step WHAT TEXT ACTION... — a press made while the fader or an animation
# holds the input is made again once the game has run effect_frames frames
# without showing it, until the wall-clock deadline.
step() {
    local what=$1 text=$2
    shift 2
    local before presses=0 deadline=$((SECONDS + show_seconds)) until
    before=$(lines_with "$text")
    while :; do
        "$@"
        presses=$((presses + 1))
        until=$(($(frames) + effect_frames))
        while ! line_seen "$text" "$before"; do
            alive || died "while waiting for \"$text\" ($what)"
            [ "$SECONDS" -lt "$deadline" ] ||
                fail "$what: no \"$text\" in the debug log after $show_seconds s ($presses presses); $(seen)"
            [ "$(frames)" -lt "$until" ] || continue 2
            sleep 0.1
        done
        echo "$test_name: $what (press $presses)"
        return 0
    done
}

start_game
wait_for_window
wait_for_line "-> screenVurkPrepare(1)"
# The pointer over the window gives it the keyboard (no window manager here).
find_window
xdotool mousemove --window "$window" 512 384
press_key F3 20
wait_for_line "-> screenLoadscreenPrepare()"
wait_for_line "-> screenMainmenuPrepare()" $((2 * show_seconds))
echo "$test_name: splash pages and loading screen"
wait_frames 40

click_at 517 600 # the ice
wait_frames 40
step "the ice broken, \"startgame\" asks for a name" "Button gedrueckt: Start game" click_at 517 573
wait_frames 20
xdotool type --delay 80 Wilma
wait_frames 20
step "the name accepted" "config wird gespeichert" click_at 602 484
wait_frames 40
step "story page 1" "-> menustuff_delete_dynamic()" click_at 517 573
wait_frames 40
step "story page 2" "data/story/story1.jpg (data/story/story1.jpg) entladen." click_at 900 730
wait_frames 40
step "the map" "-> mapstuff_load_dynamic()" click_at 900 730
# A new player's map opens its help dialog 20 frames in; it takes 16 to open.
wait_for_line "<- mapstuff_load_dynamic()"
wait_frames 60
click_at 512 586 # the map's help dialog closed
wait_frames 40
# The level's clock (the best time) counts seconds of the wall clock: it can
# only run while the level is on, so it is bounded by what the test saw pass
# from before the click that opens the level to the win.
level_opened=$SECONDS
step "level 1 on the game screen" "<- screenGamePrepare()" click_at 45 170
# Level 1's help opens 35 frames in (after the fade-in), its two pages are
# clicked through.
wait_frames 80
click_at 512 610
wait_frames 20
click_at 512 610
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
