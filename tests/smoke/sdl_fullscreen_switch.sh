#!/usr/bin/env bash
# Full screen and back through the options dialog's check box, on a
# 1280x1024 screen (no window manager), on each render path: started in a
# window on the window's surface, on the software renderer and on OpenGL,
# and started full screen (the settings' default). Each time the screen must
# show the game's own picture (its F10 shot of the back buffer): in full
# screen scaled to the screen's width between black bars, every pixel of the
# picture drawn; in a window 1:1. The check box is clicked through the
# letterbox, so the pointer must be mapped to the picture. The paths run at
# once, each in an X server of its own.
#
# Usage: tests/smoke/sdl_fullscreen_switch.sh BUILD_DIR [CASE]
# (CASE is one of surface, software, opengl, fullstart: that case alone.)
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl full screen switch"
source "$(dirname "$0")/xvfb_game.sh"
cases=(surface software opengl fullstart)
[ $# -ge 2 ] || [ -n "${FRIMBEL_IN_XVFB:-}" ] || each_case_at_once "$@" "${cases[@]}"

case_name=${2:-${FRIMBEL_CASE:-}}
export FRIMBEL_CASE=$case_name
test_name="sdl full screen switch ($case_name)"
xvfb_game_setup "$1"
build_screen_pixels

envs=()
case $case_name in
surface | fullstart) ;;
software) envs=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1) ;;
opengl) envs=(SDL_RENDER_DRIVER=opengl) ;;
*) fail "no case $case_name" ;;
esac
saves="$work/data-home/Vurkhaus/Frimbel"
mkdir -p "$saves"
# A window unless the case starts full screen (the reset value).
[ "$case_name" = fullstart ] || printf '0\r\n' >"$saves/settings.txt"

read -r rootW rootH < <(xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}')
# The picture's box in full screen: scaled alike both ways, centred.
read -r boxX boxY boxW boxH < <(awk -v W="$rootW" -v H="$rootH" 'BEGIN {
    s = W / 1024 < H / 768 ? W / 1024 : H / 768
    w = int(1024 * s); h = int(768 * s)
    print int((W - w) / 2), int((H - h) / 2), w, h }')

window_size() { xwininfo -id "$window" 2>/dev/null | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}'; }
full_screen() { find_window && [ "$(window_size)" = "${rootW}x$rootH" ]; }
in_window() { find_window && [ "$(window_size)" = 1024x768 ]; }

# click_picture X Y: a click at a point of the game's picture, wherever the
# picture lies on the screen now.
click_picture() {
    find_window
    local x=$1 y=$2
    if [ "$(window_size)" != 1024x768 ]; then
        x=$(awk -v x="$1" -v b="$boxX" -v w="$boxW" 'BEGIN { print int(b + (x + 0.5) * w / 1024) }')
        y=$(awk -v y="$2" -v b="$boxY" -v h="$boxH" 'BEGIN { print int(b + (y + 0.5) * h / 768) }')
    fi
    xdotool mousemove --window "$window" "$x" "$y" sleep 0.1 click 1
}

shots() { tail -n 1 "$FRIMBEL_FRAME_LOG" | cut -f5; }
shots_reach() { [ "$(shots)" -ge "$1" ]; }
shots_written() { [ "$(find "$saves" -maxdepth 1 -name 'screenshot-*.png' | wc -l)" -ge "$1" ]; }
# check_screen WHAT: takes the game's F10 shot, reads the screen right after
# (the game held) and compares the two where the picture should lie; at most
# 3 % of its pixels may differ (the menu's snow falls between the two).
check_screen() {
    local what=$1 before shot n
    before=$(shots)
    xdotool key --window "$window" F10
    wait_until "$show_seconds" "an F10 shot" shots_reach $((before + 1))
    hold_game
    "$work/screen_pixels" grab "$work/screen.raw" || fail "cannot read the screen"
    release_game
    n=$((before + 1))
    wait_until "$show_seconds" "the F10 shot written" shots_written "$n"
    shot=$(ls -t "$saves"/screenshot-*.png | head -n 1)
    local x y w h
    if [ "$what" = "full screen" ]; then
        x=$boxX y=$boxY w=$boxW h=$boxH
    else
        read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
        w=1024 h=768
    fi
    "$work/screen_pixels" png "$shot" "$work/expected.raw" "$rootW" "$rootH" "$x" "$y" "$w" "$h" ||
        fail "cannot read the shot $shot"
    local differ pct
    differ=$("$work/screen_pixels" diff "$work/expected.raw" "$work/screen.raw" "$x" "$y" "$w" "$h")
    pct=$((differ * 100 / (w * h)))
    [ "$pct" -le 3 ] ||
        fail "$what: $differ pixels of the picture at $x,$y ${w}x$h ($pct %) are not the game's picture"
    if [ "$what" = "full screen" ]; then
        # The bars: black, all of them.
        local bars
        bars=$(("$("$work/screen_pixels" diff "$work/expected.raw" "$work/screen.raw" 0 0 "$rootW" "$rootH")" - differ))
        [ "$bars" -eq 0 ] || fail "$what: $bars pixels outside the picture are not black"
    fi
    echo "$test_name: $what: the picture at $x,$y ${w}x$h, $pct % of it off the shot"
}

# toggle TARGET: the check box clicked (again, until the display switches).
toggle() {
    local target=$1 tries
    for tries in 1 2 3 4 5; do
        click_picture 442 480
        local deadline=$((SECONDS + 10))
        while [ "$SECONDS" -lt "$deadline" ]; do
            "$target" && return 0
            alive || died "after the check box was clicked"
            sleep 0.2
        done
    done
    fail "the display did not switch ($target) after 5 clicks on the check box; $(seen)"
}

start_game "${envs[@]}"
wait_for_window
echo "$test_name: $(grep -m1 '^render path: ' "$FRIMBEL_DEBUG_LOG")"
to_main_menu
wait_frames 60
# The ice over the start buttons broken, then the options dialog.
click_picture 512 640
wait_frames 20
click_picture 517 668
wait_frames 40

if [ "$case_name" = fullstart ]; then
    check_screen "full screen"
    toggle in_window
    click_picture 200 300 # ends the pause
    wait_frames 20
    check_screen "window"
    toggle full_screen
    click_picture 200 300
    wait_frames 20
    check_screen "full screen"
else
    toggle full_screen
    click_picture 200 300
    wait_frames 20
    check_screen "full screen"
    toggle in_window
    click_picture 200 300
    wait_frames 20
    check_screen "window"
fi
alive || died "at the end"
echo "$test_name: OK"
exit 0
