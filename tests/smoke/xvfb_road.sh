# Shared by the window tests that walk a new player's road on the real game
# under Xvfb, driven with xdotool: sourced after xvfb_game.sh (and its
# xvfb_game_setup), never run. The screen is the game's own size
# (xvfb_screen=1024x768x24): a new player's game starts in full screen, and
# with no window manager to resize the window the clicks land where they
# are aimed.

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

# road_to_map: starts the game and walks to the level-select map: the splash
# pages (F3 held on the first switches on the developer mode), the loading
# screen, the main menu (the ice, "startgame", a new player's name), both
# story pages, and the map with its help dialog closed.
road_to_map() {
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
}

# open_level_one: from the map, level 1's waypoint, then the level's help
# clicked through; the board is then in play.
open_level_one() {
    step "level 1 on the game screen" "<- screenGamePrepare()" click_at 45 170
    # Level 1's help opens 35 frames in (after the fade-in), its two pages are
    # clicked through.
    wait_frames 80
    click_at 512 610
    wait_frames 20
    click_at 512 610
}
