#!/usr/bin/env bash
# The real game started where no display can be reached: with DISPLAY unset,
# with DISPLAY naming an X server that does not run, and with SDL_VIDEODRIVER
# naming x11, wayland or kmsdrm while none of them has a display. Each time
# it must say on stderr that the display mode is missing and end with status
# 1, holding its single-instance lock no longer: a start on the real display
# right after runs and presents frames. With SDL_VIDEODRIVER naming a driver
# SDL does not know, the message comes in a box on the real display, drawn
# by a child process of the game: its OK ends the game with status 1 too;
# and when the game is killed while the box shows, the box's process stays,
# and the next start still runs.
#
# Usage: tests/smoke/sdl_no_display.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl no display"
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

message="Failure: System does not support 1024x768 resolution!"
real_display=$DISPLAY

# A display number no X server answers on.
absent=99
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do
    absent=$((absent + 1))
done

ended() { ! alive; }

# without_display NAME ENV...: starts the game with those env arguments and
# checks its end: the message, a failure status, no frame presented.
without_display() {
    local name=$1
    shift
    local started=$SECONDS
    start_game -u WAYLAND_DISPLAY "$@"
    local deadline=$((SECONDS + show_seconds))
    while alive; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$name: the game still runs after $show_seconds s; $(seen)"
        sleep 0.1
    done
    wait "$pid" 2>/dev/null
    local code=$?
    pid=
    [ "$code" -eq 1 ] || fail "$name: the game ended with status $code"
    grep -qF -- "$message" "$work/stderr.log" ||
        fail "$name: no \"$message\" on stderr; it has: $(head -c 400 "$work/stderr.log")"
    [ "$(frames)" -eq 0 ] || fail "$name: $(frames) frames presented"
    echo "$test_name: $name: status $code after $((SECONDS - started)) s, the message on stderr"
}

without_display "DISPLAY unset" -u DISPLAY
without_display "DISPLAY=:$absent (no server)" DISPLAY=":$absent"
for driver in x11 wayland kmsdrm; do
    without_display "SDL_VIDEODRIVER=$driver, DISPLAY unset" -u DISPLAY SDL_VIDEODRIVER=$driver
done

# The message box's window: the one titled "Frimbel" (the game opens no
# window of its own here). xdotool's search does not list it.
box_window() {
    xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Frimbel\":" {print $1; exit}'
}
# wait_for_box NAME: until the box shows ($box), the game alive meanwhile.
wait_for_box() {
    local deadline=$((SECONDS + show_seconds))
    box=
    until [ -n "$box" ]; do
        alive || died "$1: before its message box showed"
        [ "$SECONDS" -lt "$deadline" ] || fail "$1: no message box after $show_seconds s; $(seen)"
        sleep 0.1
        box=$(box_window)
    done
}

# A driver SDL does not know: the box, and its OK ends the game.
name="SDL_VIDEODRIVER=none-such, the box's OK"
start_game DISPLAY="$real_display" SDL_VIDEODRIVER=none-such
wait_for_box "$name"
xdotool key --window "$box" Return
deadline=$((SECONDS + show_seconds))
while alive; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$name: the game still runs after $show_seconds s"
    sleep 0.1
done
wait "$pid" 2>/dev/null
code=$?
pid=
[ "$code" -eq 1 ] || fail "$name: the game ended with status $code"
[ "$(frames)" -eq 0 ] || fail "$name: $(frames) frames presented"
echo "$test_name: $name: status $code"

# The game killed while its box shows: the box's process stays.
name="SDL_VIDEODRIVER=none-such, the game killed under its box"
start_game DISPLAY="$real_display" SDL_VIDEODRIVER=none-such
wait_for_box "$name"
box_pids=$(ps -o pid= --ppid "$pid" | tr -d ' ')
[ -n "$box_pids" ] || fail "$name: the box is drawn by no child of the game"
kill -TERM "$pid"
wait "$pid" 2>/dev/null
pid=
for p in $box_pids; do
    kill -0 "$p" 2>/dev/null || fail "$name: the box's process $p ended with the game"
done
[ -n "$(box_window)" ] || fail "$name: the box went with the game"
echo "$test_name: $name: the box's process stays ($box_pids)"

# The lock is free again, the box still showing: a start on the real
# display runs.
start_game DISPLAY="$real_display"
wait_for_window
wait_frames 20
alive || died "on the real display"
end_game
for p in $box_pids; do
    kill -0 "$p" 2>/dev/null || fail "the box's process $p ended before the start on the real display"
    kill -TERM "$p"
done
echo "$test_name: OK (then a start on the real display presented frames, the box still there)"
exit 0
