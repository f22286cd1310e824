#!/usr/bin/env bash
# One render path of the real game under a private X server, for ./bench:
# the start to the first frame, then level 97 in play for 10 s (CPU seconds a
# second and peak RSS), then F10 held for 10 s (the screenshots written).
#
# Usage: tools/bench/window_bench.sh BUILD_DIR PATH APPDATA YARDSTICK_US
# PATH: surface (software renderer on the window surface), software
# (software renderer) or opengl.
set -u
if [ -z "${FRIMBEL_IN_XVFB:-}" ]; then
    export BENCH_PATH=$2 BENCH_APPDATA=$3 BENCH_YARDSTICK=$4
fi
test_name="bench $BENCH_PATH"
xvfb_screen=1024x768x24
source "$(dirname "$0")/../../tests/smoke/xvfb_game.sh"
xvfb_game_setup "$1"

case $BENCH_PATH in
surface) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
software) export SDL_RENDER_DRIVER=software ;;
opengl) export SDL_RENDER_DRIVER=opengl ;;
*) fail "unknown render path $BENCH_PATH" ;;
esac
cp -r "$BENCH_APPDATA/." "$work/data-home/"
saves="$work/data-home/Vurkhaus/Frimbel"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
logged() { grep -cF -- "$1" "$work/trace.log"; }
# until_logged TEXT SECONDS ACTION...: repeats the action until the debug log
# holds TEXT (once more than before).
until_logged() {
    local text=$1 seconds=$2
    shift 2
    local before end
    before=$(logged "$text")
    end=$(($(now_ms) + seconds * 1000))
    while [ "$(logged "$text")" -le "$before" ]; do
        alive || died "while waiting for \"$text\""
        [ "$(now_ms)" -lt "$end" ] || fail "no \"$text\" after $seconds s"
        [ $# -gt 0 ] && "$@"
        sleep 0.5
    done
}
click() {
    find_window
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

start=$(now_ms)
start_game
while [ "$(logged "-> screenVurkPrepare(1)")" -eq 0 ]; do
    alive || died "before its first frame"
    sleep 0.005
done
first=$(($(now_ms) - start))
wait_for_window
xdotool mousemove --window "$window" 512 384
until_logged "-> screenLoadscreenPrepare()" 20 xdotool key Escape
until_logged "-> screenMainmenuPrepare()" 60
sleep 0.5
click 517 600 # the ice
sleep 1
until_logged "Button gedrueckt: Start game" 20 click 517 573
sleep 1
until_logged "-> mapstuff_load_dynamic()" 20 click 597 484
sleep 1.5
until_logged "<- screenGamePrepare()" 20 click 120 718
sleep 5

[ -n "${BENCH_TRACE:-}" ] && { exec 2>>"$BENCH_TRACE"; set -x; }
hz=$(getconf CLK_TCK)
t0=$(now_ms)
c0=$(cpu_ticks)
sleep 10
c1=$(cpu_ticks)
t1=$(now_ms)
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
awk -v c=$((c1 - c0)) -v hz="$hz" -v ms=$((t1 - t0)) -v kb="$peak" -v base="$BENCH_YARDSTICK" \
    -v path="$BENCH_PATH" -v first="$first" 'BEGIN {
    cps = c / hz / (ms / 1000); frame = cps * 25
    printf "%-8s in play: %.3f CPU-s/s = %.2f ms a frame at 40 fps (x%.1f)  peak RSS %.1f MB  start to first frame %d ms\n",
        path, cps, frame, frame * 1000 / base, kb / 1024, first
}'

# F10 held for 10 s: one screenshot a frame.
alive || died "before F10"
held_start=$(now_ms)
xdotool keydown F10
sleep 10
xdotool keyup F10
held_end=$(now_ms)
sleep 4
alive || died "while F10 was held"
ls "$saves" | grep '^screenshot-.*\.png$' | sed 's/^screenshot-//; s/\.png$//' | sort -n >"$work/shots"
dropped=$(logged "Bildschirmfoto verworfen")
# Every held frame took a shot, written or dropped.
awk -v path="$BENCH_PATH" -v dropped="$dropped" -v held=$((held_end - held_start)) 'END {
    printf "%-8s F10 held: %d screenshots written, %d dropped in %.1f s = %.1f frames a second\n",
        path, NR, dropped, held / 1000, (NR + dropped) * 1000 / held
}' "$work/shots"
exit 0
