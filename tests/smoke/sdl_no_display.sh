#!/usr/bin/env bash
# The real game started where no display can be reached: with DISPLAY unset
# and with DISPLAY naming an X server that does not run. Either way it must
# say on stderr that the display mode is missing and end with a non-zero
# status, holding its single-instance lock no longer: a start on the real
# display right after runs and presents frames.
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
    [ "$code" -ne 0 ] || fail "$name: the game ended with status 0"
    grep -qF -- "$message" "$work/stderr.log" ||
        fail "$name: no \"$message\" on stderr; it has: $(head -c 400 "$work/stderr.log")"
    [ "$(frames)" -eq 0 ] || fail "$name: $(frames) frames presented"
    echo "$test_name: $name: status $code after $((SECONDS - started)) s, the message on stderr"
}

without_display "DISPLAY unset" -u DISPLAY
without_display "DISPLAY=:$absent (no server)" DISPLAY=":$absent"

# The lock is free again: a start on the real display runs.
start_game DISPLAY="$real_display"
wait_for_window
wait_frames 20
alive || died "on the real display"
end_game
echo "$test_name: OK (then a start on the real display presented frames)"
exit 0
