#!/usr/bin/env bash
# Quitting while F10's shots still wait to be written, on the real SDL back
# end under Xvfb: the game runs on one core, so its single writer falls far
# behind while F10 is held on the main menu; then the exit dialog's ok ends
# it. The window must go while the writers go on: when it is gone, fewer
# shots are written than were taken (the frame log counts them); once the
# process has ended, every shot taken is a whole file and no temporary file
# is left. Only the order of these events is checked, never how long any of
# them took.
#
# Usage: tests/smoke/sdl_quit_shots.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl quit with shots waiting"
# The exit button and its dialog at the coordinates the game draws them
# (full screen on a screen of the game's own size).
xvfb_screen=1024x768x24
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

export FRIMBEL_FRAME_LOG="$work/frames.log"
: >"$FRIMBEL_FRAME_LOG"
saves="$work/data-home/Vurkhaus/Frimbel"

# acted_and_seen TEXT BEFORE ACTION...: the debug log holds TEXT in more
# than BEFORE lines; if not yet, does the action (if any) once more.
acted_and_seen() {
    local text=$1 before=$2
    shift 2
    line_seen "$text" "$before" && return 0
    [ $# -gt 0 ] && "$@"
    return 1
}
# until_logged TEXT SECONDS ACTION...: repeats the action until the debug log
# holds TEXT once more than before.
until_logged() {
    local text=$1 seconds=$2
    shift 2
    wait_until "$seconds" "\"$text\" in the debug log" acted_and_seen "$text" "$(lines_with "$text")" "$@"
}
click_at() {
    find_window
    [ -n "$window" ] || return 0
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}
# The frame log's fields of its last line: 5 is the shots taken so far.
last_frame() { tail -n 1 "$FRIMBEL_FRAME_LOG" | cut -f"$1"; }

# One core of those allowed: one writer, sharing it with the frame.
core=$(awk '/^Cpus_allowed_list/ {print $2}' /proc/self/status | cut -d, -f1 | cut -d- -f1)
(cd "$build/game" && exec taskset -c "$core" "$build/frimbel") >"$work/stdout.log" \
    2>"$work/stderr.log" &
pid=$!
# One core is slow to start: the first frame may take a while.
for _ in $(seq 1 600); do
    [ -s "$FRIMBEL_FRAME_LOG" ] && break
    alive || died "before its first frame"
    sleep 0.1
done
wait_for_window
xdotool mousemove --window "$window" 512 384
until_logged "-> screenLoadscreenPrepare()" 30 xdotool key Escape
until_logged "-> screenMainmenuPrepare()" 120
sleep 1

find_window
xdotool mousemove --window "$window" 512 384 keydown F10
sleep 5
xdotool keyup F10
taken=$(last_frame 5)
[ "${taken:-0}" -ge 20 ] || fail "only ${taken:-0} shots taken while F10 was held"

# The exit dialog, then its ok, each pressed again until it takes effect.
until_logged "config wird gespeichert" 30 click_at 925 740
sleep 0.5
shots_written() { find "$saves" -maxdepth 1 -name 'screenshot-*.png' | wc -l; }
written_when_gone=
for _ in $(seq 1 20); do
    click_at 597 484
    for _ in $(seq 1 40); do
        find_window
        if [ -z "$window" ]; then
            written_when_gone=$(shots_written)
            break 2
        fi
        alive || break 2
        sleep 0.05
    done
done
[ -n "$written_when_gone" ] || fail "the window is still there after 20 clicks on the exit dialog's ok"
taken=$(last_frame 5)
echo "$test_name: window gone with $written_when_gone of $taken shots written"
[ "$written_when_gone" -lt "$taken" ] ||
    fail "the window waited for the writers: all $taken shots were written when it went"

# Every shot is written before the process ends.
for _ in $(seq 1 1200); do
    alive || break
    sleep 0.1
done
alive && fail "the game still runs 120 s after its window closed"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || died "with code $code after the exit dialog"
taken=$(last_frame 5)
written=$(shots_written)
[ "$written" -eq "$taken" ] || fail "$written shots written of $taken taken"
find "$saves" -maxdepth 1 -name '*.tmp' | grep -q . && fail "temporary files left: $(ls "$saves")"
[ -s "$work/stderr.log" ] && {
    cat "$work/stderr.log" >&2
    fail "the game wrote to stderr"
}
echo "$test_name: OK ($written shots written after the window closed)"
exit 0
