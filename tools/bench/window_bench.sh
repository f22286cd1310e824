#!/usr/bin/env bash
# One run of the real game on one SDL render path under a private X server,
# for ./bench. Every figure comes from the game's frame log (one line a
# presented frame: its clock, the wall clock, the process's CPU time), so
# frames are counted, not assumed.
#
# Usage: tools/bench/window_bench.sh BUILD_DIR PATH MODE APPDATA OUT [F10_GO]
# PATH: surface (software renderer on the window surface), software
# (software renderer) or opengl.
# MODE: newplayer - a new player's first session: the idle main menu, a
#         name, the story, the map and level 1 (APPDATA may be empty);
#       resumed - the player of APPDATA resumed: level 97 in play, and with
#         F10_GO F10 held for 10 s once that file exists (./bench makes it
#         when the machine is otherwise quiet).
# OUT receives lines "NAME VALUE" (first_ms, rss_kb, menu_fps, game_fps,
# f10_shots: files written, f10_frames: frames held, f10_fps), OUT.menu /
# OUT.game the CPU time of each presented frame in microseconds, one a line,
# OUT.frames the frame log and OUT.shots the shots' clocks.
set -u
if [ -z "${FRIMBEL_IN_XVFB:-}" ]; then
    export BENCH_PATH=$2 BENCH_MODE=$3 BENCH_APPDATA=$4 BENCH_OUT=$5 BENCH_F10_GO=${6:-}
fi
test_name="bench $BENCH_PATH $BENCH_MODE"
xvfb_screen=1024x768x24
source "$(dirname "$0")/../../tests/smoke/xvfb_game.sh"
xvfb_game_setup "$1"

case $BENCH_PATH in
surface) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
software) export SDL_RENDER_DRIVER=software ;;
opengl) export SDL_RENDER_DRIVER=opengl ;;
*) fail "unknown render path $BENCH_PATH" ;;
esac
[ -n "$BENCH_APPDATA" ] && cp -r "$BENCH_APPDATA/." "$work/data-home/"
saves="$work/data-home/Vurkhaus/Frimbel"
export FRIMBEL_FRAME_LOG="$work/frames.log"
: >"$FRIMBEL_FRAME_LOG"
: >"$BENCH_OUT"

now_us() { echo $(($(date +%s%N) / 1000)); }
logged() { grep -cF -- "$1" "$work/trace.log"; }
# until_logged TEXT SECONDS ACTION...: repeats the action until the debug log
# holds TEXT (once more than before).
until_logged() {
    local text=$1 seconds=$2
    shift 2
    local before end
    before=$(logged "$text")
    end=$(($(now_us) + seconds * 1000000))
    while [ "$(logged "$text")" -le "$before" ]; do
        alive || died "while waiting for \"$text\""
        [ "$(now_us)" -lt "$end" ] || fail "no \"$text\" after $seconds s"
        [ $# -gt 0 ] && "$@"
        sleep 0.3
    done
}
click() {
    find_window
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
}
two_clicks() {
    click "$1" "$2"
    sleep 0.3
    click "$3" "$4"
}
figure() { echo "$1 $2" >>"$BENCH_OUT"; }
# measure NAME SECONDS: the CPU time of each frame presented in the next
# SECONDS into OUT.NAME, and the frames a second as NAME_fps.
measure() {
    local t0 t1
    t0=$(now_us)
    sleep "$2"
    t1=$(now_us)
    awk -v a="$t0" -v b="$t1" '$3 >= a && $3 <= b { if (n++) print $4 - cpu; cpu = $4 }' \
        "$FRIMBEL_FRAME_LOG" >"$BENCH_OUT.$1"
    figure "$1_fps" "$(awk -v a="$t0" -v b="$t1" '$3 >= a && $3 <= b { if (!n++) f = $3; l = $3 }
        END { printf "%.1f", (n > 1 ? (n - 1) / ((l - f) / 1e6) : 0) }' "$FRIMBEL_FRAME_LOG")"
}
peak_rss() { figure rss_kb "$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")"; }
# The frame log stays beside the figures.
done_run() {
    cp "$FRIMBEL_FRAME_LOG" "$BENCH_OUT.frames"
    exit 0
}

start=$(now_us)
start_game
while [ ! -s "$FRIMBEL_FRAME_LOG" ]; do
    alive || died "before its first frame"
    sleep 0.002
done
figure first_ms $((($(head -n 1 "$FRIMBEL_FRAME_LOG" | cut -f3) - start) / 1000))
wait_for_window
xdotool mousemove --window "$window" 512 384
until_logged "-> screenLoadscreenPrepare()" 20 xdotool key Escape
until_logged "-> screenMainmenuPrepare()" 60
sleep 1

if [ "$BENCH_MODE" = newplayer ]; then
    measure menu 3
    click 517 600 # the ice
    sleep 0.5
    until_logged "Button gedrueckt: Start game" 20 click 517 573
    sleep 0.7
    xdotool type --delay 60 Wilma
    until_logged "config wird gespeichert" 20 click 602 484
    sleep 0.5
    until_logged "-> menustuff_delete_dynamic()" 20 click 517 573
    sleep 1
    until_logged "-> mapstuff_load_dynamic()" 30 click 900 730 # the story's pages
    sleep 1.5
    until_logged "<- screenGamePrepare()" 30 two_clicks 512 586 45 170 # level 1
    sleep 4
    peak_rss
    done_run
fi

click 517 600 # the ice
sleep 0.5
until_logged "Button gedrueckt: Start game" 20 click 517 573
sleep 0.7
until_logged "-> mapstuff_load_dynamic()" 20 click 597 484
sleep 1.5
until_logged "<- screenGamePrepare()" 20 click 120 718
sleep 4 # the level's intro
measure game 4
peak_rss
[ -n "$BENCH_F10_GO" ] || done_run

# F10 held for 10 s: a shot for every frame held, written by the time the
# writers are done (no shot file is added for 1.5 s and none is unfinished).
for _ in $(seq 1 600); do
    [ -e "$BENCH_F10_GO" ] && break
    alive || died "before F10"
    sleep 0.2
done
xdotool keydown F10
sleep 10
xdotool keyup F10
count() { find "$saves" -name 'screenshot-*' | wc -l; }
last=-1 stable=0
for _ in $(seq 1 300); do
    n=$(count)
    if [ "$n" = "$last" ] && ! find "$saves" -name '*.tmp' | grep -q .; then
        stable=$((stable + 1))
        [ "$stable" -ge 6 ] && break
    else
        stable=0
    fi
    last=$n
    sleep 0.25
done
alive || died "while F10 was held"
find "$saves" -name 'screenshot-*.png' | sed 's/.*screenshot-//; s/\.png$//' | sort -n >"$BENCH_OUT.shots"
figure f10_shots "$(wc -l <"$BENCH_OUT.shots")"
# The frames held: from the first that took a shot to the last (the frame
# log counts the shots taken); every one of them must have written its file.
awk -F'\t' '$5 > shots { if (!n) { first = NR; t0 = prev } last = NR; t1 = $2; n = 1 }
    { shots = $5; prev = $2 }
    END { frames = n ? last - first + 1 : 0
          printf "f10_frames %d\nf10_fps %.1f\n", frames, (frames ? frames / ((t1 - t0) / 1000) : 0) }' \
    "$FRIMBEL_FRAME_LOG" >>"$BENCH_OUT"
done_run
