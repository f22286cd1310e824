#!/usr/bin/env bash
# Smoke test of the real SDL back end under Xvfb: the game opens its
# 1024x768 window titled "Frimbel", keeps running its frame loop, and a close
# request does not end it (it opens the game's exit dialog).
#
# Usage: tests/smoke/sdl_smoke.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u

fail() {
    echo "sdl smoke: FAIL: $*" >&2
    exit 1
}

[ $# -ge 1 ] || {
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
}
build=$(cd "$1" 2>/dev/null && pwd) || fail "no build folder $1"
[ -x "$build/frimbel" ] || fail "$build/frimbel is missing"
[ -d "$build/game" ] || fail "$build/game (the working folder) is missing"

# Re-run inside a private X server whose screen can hold the window.
if [ -z "${FRIMBEL_SMOKE_IN_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        env FRIMBEL_SMOKE_IN_XVFB=1 SDL_AUDIODRIVER=dummy bash "$0" "$build"
fi

for tool in xdotool xwininfo cc; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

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

# Keep the game's saves and its single-instance lock out of the user's folders.
mkdir -p "$work/data-home" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_DATA_HOME="$work/data-home" XDG_RUNTIME_DIR="$work/runtime"

(cd "$build/game" && exec "$build/frimbel") >"$work/stdout.log" 2>"$work/stderr.log" &
pid=$!

alive() {
    kill -0 "$pid" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]
}
died() {
    wait "$pid" 2>/dev/null
    local code=$?
    pid=
    echo "--- stderr of the game:" >&2
    tail -n 20 "$work/stderr.log" >&2
    fail "the game ended (exit code $code) $*"
}

# The game's window: the one titled "Frimbel" of 1024x768 (a message box
# would carry the same title). SDL may replace its first X window when it
# sets up the renderer, so the search is repeated before the window is used.
find_window() {
    window=
    local id size
    for id in $(xdotool search --name '^Frimbel$' 2>/dev/null); do
        size=$(xwininfo -id "$id" 2>/dev/null | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
        if [ "$size" = 1024x768 ]; then
            window=$id
        else
            other="$id ($size)"
        fi
    done
}
window=
for _ in $(seq 1 50); do
    alive || died "before its window appeared"
    find_window
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no 1024x768 window titled \"Frimbel\" after 10 s${other:+; found $other}"

# The main thread's CPU time and voluntary context switches: a frame loop
# both works and waits (for the tick or for the X server) every frame; a
# hung thread does neither, a spinning one never waits.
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
    sleep 2
    alive || died "$1"
    after=$(loop_sample) || died "$1"
    set -- "$1" $before $after
    [ "$4" -gt "$2" ] || fail "the main thread used no CPU time in 2 s $1"
    [ $(($5 - $3)) -ge 10 ] || fail "the main thread waited only $(($5 - $3)) times in 2 s $1"
}

sleep 2
alive || died "while running"
check_frames "before the close request"

find_window
[ -n "$window" ] || fail "the 1024x768 window titled \"Frimbel\" went away${other:+; found $other}"
"$work/wm_delete" "$window" || fail "could not send the close request"
sleep 1
alive || died "after the close request (it should open the exit dialog)"
check_frames "after the close request"

echo "sdl smoke: OK (window $window 1024x768 \"Frimbel\", frames running, alive after close)"
exit 0
