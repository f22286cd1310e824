#!/usr/bin/env bash
# One render path of the real game under a private X server, for ./bench:
# two starts that end at their first present, then a new player's first
# session (the idle main menu, a name, the story, the map, level 1's board)
# measured in three back-to-back windows on the menu and three on the board,
# and with F10 set, three times F10 held for 10 s on the board. Every figure
# comes from the game's frame log (one line a presented frame: its count,
# the game's clock, the wall clock, the whole process's CPU time and the
# shots taken), so frames are counted, not assumed.
#
# Usage: tools/bench/window_bench.sh BUILD_DIR PATH OUT [f10]
# PATH: default (no SDL variable set), surface (software renderer on the
# window surface), software (software renderer) or opengl.
# OUT receives lines "NAME VALUE...":
#   first_ms MS              start to the first present, one line a start
#   menu|game CPU_US FPS N   one line a window: the whole process's CPU time
#                            over its N presented frames, per frame, and
#                            their rate
#   board_rss_kb KB          resident memory at the end of each board window
#   peak_rss_kb KB           the session's peak, before F10
#   f10 SHOTS FRAMES FPS     one line a hold: files written, frames held
#   changed NAME LINE        a screen change inside a window
# OUT.frames keeps the session's frame log, OUT.trace its debug log and
# OUT.steps when each step was reached.
set -u
if [ -z "${FRIMBEL_IN_XVFB:-}" ]; then
    export BENCH_PATH=$2 BENCH_OUT=$3 BENCH_F10=${4:-}
fi
test_name="bench $BENCH_PATH"
xvfb_screen=1024x768x24
source "$(dirname "$0")/../../tests/smoke/xvfb_game.sh"
xvfb_game_setup "$1"

# Only the path's own variables: none of the caller's SDL settings.
while read -r var; do
    [ "$var" = SDL_AUDIODRIVER ] || unset "$var"
done < <(compgen -e | grep '^SDL_')
case $BENCH_PATH in
default) ;;
surface) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
software) export SDL_RENDER_DRIVER=software ;;
opengl) export SDL_RENDER_DRIVER=opengl ;;
*) fail "unknown render path $BENCH_PATH" ;;
esac
saves="$work/data-home/Vurkhaus/Frimbel"
frames="$work/frames.log"
export FRIMBEL_FRAME_LOG="$frames"
: >"$BENCH_OUT"
window_seconds=10

now_us() { echo $(($(date +%s%N) / 1000)); }
figure() { echo "$*" >>"$BENCH_OUT"; }
# The session's steps with their time since the script started, in OUT.steps.
began=$(now_us)
: >"$BENCH_OUT.steps"
step() { echo "$(((($(now_us) - began) / 1000))) ms $*" >>"$BENCH_OUT.steps"; }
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
        sleep 0.2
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

presented() { wc -l <"$frames"; }
# until_presented N: waits until N frames have been presented.
until_presented() {
    while [ "$(presented)" -lt "$1" ]; do
        alive || died "before its frame $1"
        sleep 0.05
    done
}

# start_session: a new player's game from an empty save folder, its start
# to the first present noted.
start_session() {
    rm -rf "${work:?}/data-home" "$work/runtime"
    mkdir -p "$work/data-home" "$work/runtime"
    chmod 700 "$work/runtime"
    : >"$frames"
    : >"$work/trace.log"
    local start
    start=$(now_us)
    start_game
    while [ ! -s "$frames" ]; do
        alive || died "before its first frame"
        sleep 0.002
    done
    figure first_ms $((($(head -n 1 "$frames" | cut -f3) - start) / 1000))
}

# windows NAME: three back-to-back windows of at least $window_seconds on
# the screen shown now, each from a presented frame to the first one that
# many seconds later (where the next window starts), written as
# "NAME CPU_US FPS FRAMES": the CPU time of the whole process, all threads,
# over the frames presented in it, per frame. On the board also the resident
# memory at the end of each.
windows() {
    local name=$1 lines from to end k
    lines=$(wc -l <"$work/trace.log")
    from=$(tail -n 1 "$frames")
    for k in 1 2 3; do
        end=$(($(cut -f3 <<<"$from") + window_seconds * 1000000))
        sleep "$(awk -v d=$((end - $(now_us))) 'BEGIN { printf "%.3f", (d > 0 ? d / 1e6 : 0) }')"
        while :; do
            to=$(awk -F'\t' -v t="$end" '$3 >= t { print; exit }' "$frames")
            [ -n "$to" ] && break
            alive || died "while measuring $name"
            sleep 0.02
        done
        [ "$name" = game ] && figure board_rss_kb "$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")"
        figure "$name" "$(printf '%s\n%s\n' "$from" "$to" | awk -F'\t' '
            NR == 1 { n0 = $1; w0 = $3; c0 = $4 }
            NR == 2 { n = $1 - n0; printf "%d %.2f %d\n", ($4 - c0) / n, n / (($3 - w0) / 1e6), n }')"
        from=$to
    done
    # The screen must stay the same throughout.
    tail -n +$((lines + 1)) "$work/trace.log" | grep -F 'Prepare()' | while read -r line; do
        figure changed "$name" "$line"
    done
}

# f10_hold: F10 held for 10 s on the board, then the writers waited for (no
# shot file added for 1.5 s and none unfinished): the files written, the
# frames held (from the first frame that took a shot to the last; the frame
# log counts the shots taken) and the frames a second while held.
f10_hold() {
    local base shots clock n last=-1 stable=0
    rm -f "$saves"/screenshot-*
    base=$(wc -l <"$frames")
    shots=$(tail -n 1 "$frames" | cut -f5)
    clock=$(tail -n 1 "$frames" | cut -f2)
    xdotool keydown F10
    sleep 10
    xdotool keyup F10
    for _ in $(seq 1 300); do
        n=$(find "$saves" -name 'screenshot-*' | wc -l)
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
    n=$(find "$saves" -name 'screenshot-*.png' | wc -l)
    figure f10 "$n" "$(tail -n +$((base + 1)) "$frames" |
        awk -F'\t' -v shots="${shots:-0}" -v prev="${clock:-0}" '
        $5 > shots { if (!held) { first = NR; t0 = prev } last = NR; t1 = $2; held = 1 }
        { shots = $5; prev = $2 }
        END { n = held ? last - first + 1 : 0
              printf "%d %.1f", n, (n && t1 > t0 ? n / ((t1 - t0) / 1000) : 0) }')"
}

for _ in 1 2; do
    start_session
    end_game
done

step quick starts done
start_session
wait_for_window
xdotool mousemove --window "$window" 512 384
until_logged "-> screenLoadscreenPrepare()" 20 xdotool key Escape
until_logged "-> screenMainmenuPrepare()" 60
step main menu
sleep 1 # the menu's fade-in
windows menu
step menu measured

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
# The level's start takes a moment: the waypoint is not clicked again meanwhile.
level_one() {
    two_clicks 512 586 45 170
    sleep 1.5
}
until_logged "<- screenGamePrepare()" 30 level_one
step level 1
# Its two help pages, each closed with its OK, then the board's intro, in
# frames as a scripted run has them (the first page is ready 59 frames after
# the level's start, the second 15 frames later, the board in play 160 frames
# after that).
level=$(presented)
until_presented $((level + 60))
click 512 610
until_presented $((level + 75))
click 512 610
until_presented $((level + 240))
windows game
step board measured
figure peak_rss_kb "$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")"

if [ -n "$BENCH_F10" ]; then
    for _ in 1 2 3; do
        f10_hold
        step F10 held
    done
fi
cp "$frames" "$BENCH_OUT.frames"
cp "$work/trace.log" "$BENCH_OUT.trace"
end_game
