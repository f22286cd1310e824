#!/usr/bin/env bash
# Smoke test of the real SDL back end under Xvfb: the game opens its window
# titled "Frimbel" (full screen on a first start, so of the screen's size),
# keeps running its frame loop, and a close request does not end it (it
# opens the game's exit dialog).
#
# Usage: tests/smoke/sdl_smoke.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl smoke"
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

# A close request as a window manager sends it: WM_PROTOCOLS/WM_DELETE_WINDOW.
cat >"$work/wm_delete.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 3;
    Window w = (Window)strtoul(argv[1], NULL, 0);
    XEvent ev = {0};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
EOF
cc -o "$work/wm_delete" "$work/wm_delete.c" -lX11 || fail "cannot build the close-request helper"

# The frame log (what ./bench counts frames by) has one line a presented frame.
start_game
wait_for_window

# The main thread's CPU time and voluntary context switches over 80
# presented frames: a frame loop both works and waits (for the tick or for
# the X server) every frame; a hung thread does neither, a spinning one never
# waits.
loop_sample() {
    local task=/proc/$pid/task/$pid
    local cpu switches
    cpu=$(sed 's/.*) //' "$task/stat" | awk '{print $12 + $13}') || return 1
    switches=$(awk '/^voluntary_ctxt_switches:/ {print $2}' "$task/status") || return 1
    echo "$cpu $switches"
}
check_frames() {
    local before after
    before=$(loop_sample) || died "$1"
    wait_frames 80
    after=$(loop_sample) || died "$1"
    set -- "$1" $before $after
    [ "$4" -gt "$2" ] || fail "the main thread used no CPU time in 80 frames $1"
    [ $(($5 - $3)) -ge 10 ] || fail "the main thread waited only $(($5 - $3)) times in 80 frames $1"
}

wait_frames 80
check_frames "before the close request"

find_window
[ -n "$window" ] || fail "the window titled \"Frimbel\" went away${other:+; found $other}"
"$work/wm_delete" "$window" || fail "could not send the close request"
wait_frames 40
alive || died "after the close request (it should open the exit dialog)"
check_frames "after the close request"

# Counted 1, 2, 3, ... with clocks and CPU times that never go back, never
# more a second than the loop's tick allows (40); no shot taken. (How few a
# second a busy machine presents says nothing about the log.)
awk -F'\t' 'NF != 5 || $1 != NR || (NR > 1 && ($2 < clock || $3 < wall || $4 < cpu)) || $5 != 0 { bad = NR }
    { clock = $2; wall = $3; cpu = $4; if (NR == 1) first = $3 }
    END { rate = NR > 1 ? (NR - 1) / ((wall - first) / 1e6) : 0
          if (bad || rate > 45) { printf "line %d, %.1f frames a second\n", bad, rate; exit 1 } }' \
    "$FRIMBEL_FRAME_LOG" >"$work/frame_log_check" ||
    fail "the frame log is not one line a presented frame: $(cat "$work/frame_log_check")"

echo "sdl smoke: OK (window $window \"Frimbel\", frames running, alive after close)"
exit 0
