#!/usr/bin/env bash
# One render path of the real game under a private X server, for ./bench:
# starts that end at their first present, then a new player's first session
# (the idle main menu, a name, the story, the map, level 1's board) measured
# in three back-to-back windows on the menu and three on the board, and, if
# asked, three times F10 held on the board. Every figure comes from the
# game's frame log (one line a presented frame: its count, the game's clock,
# the wall clock, the whole process's CPU time and the shots taken), so
# frames are counted, not assumed.
#
# Usage: tools/bench/window_bench.sh BUILD_DIR PATH OUT
# PATH: default (no SDL variable set), surface (the software renderer on the
# window surface, set by hand), software (the software renderer behind an
# accelerated framebuffer) or opengl.
# What is measured comes from the environment:
#   BENCH_SCREEN    the X screen, WIDTHxHEIGHT (1024x768)
#   BENCH_STARTS    the kinds of start measured, three each: "fs" (a new
#                   player, full screen being the reset setting), "win"
#                   (settings that ask for a window); default "fs"
#   BENCH_SESSION   the session's kind of start, fs or win, or none (fs)
#   BENCH_SCREENS   what the session measures: "menu game" (both)
#   BENCH_F10       1: F10 held on the board after its windows
#   BENCH_SECONDS   the length of a window in seconds (5)
#   BENCH_HOLD      how long F10 is held in seconds (5)
#   BENCH_HOLDS     how many times (3)
#   BENCH_BARE      a bare SDL2 program (tools/bench/bare_window.cpp): each
#                   start of the game then follows one of it, of its kind
# OUT receives lines "NAME VALUE...":
#   path LINE                the debug log's render path line, as taken
#   first_fs_ms|first_win_ms MS   start to the first present, a line a start
#   bare_fs_ms|bare_win_ms MS     the same of the bare SDL2 program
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
    export BENCH_PATH=$2 BENCH_OUT=$3
    export BENCH_SCREEN=${BENCH_SCREEN:-1024x768} BENCH_STARTS=${BENCH_STARTS-fs}
    export BENCH_SESSION=${BENCH_SESSION:-fs} BENCH_SCREENS=${BENCH_SCREENS-menu game}
    export BENCH_F10=${BENCH_F10:-} BENCH_SECONDS=${BENCH_SECONDS:-5} BENCH_HOLD=${BENCH_HOLD:-5}
    export BENCH_HOLDS=${BENCH_HOLDS:-3} BENCH_BARE=${BENCH_BARE:-}
fi
test_name="bench $BENCH_PATH"
xvfb_screen=${BENCH_SCREEN}x24
source "$(dirname "$0")/../../tests/smoke/xvfb_game.sh"
xvfb_game_setup "$1"

# Only the path's own variables: none of the caller's SDL settings.
while read -r var; do
    [ "$var" = SDL_AUDIODRIVER ] || unset "$var"
done < <(compgen -e | grep '^SDL_')
case $BENCH_PATH in
default) ;;
surface) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
software) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1 ;;
opengl) export SDL_RENDER_DRIVER=opengl ;;
*) fail "unknown render path $BENCH_PATH" ;;
esac
saves="$work/data-home/Vurkhaus/Frimbel"
frames="$work/frames.log"
export FRIMBEL_FRAME_LOG="$frames"
: >"$BENCH_OUT"
window_seconds=$BENCH_SECONDS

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

# bare_start fs|win: the bare SDL2 program started as the game is, in the
# same X server, its start to the first present noted.
bare_start() {
    [ -n "$BENCH_BARE" ] || return 0
    : >"$frames"
    local start bare_pid
    start=$(now_us)
    (cd "$build/game" && exec "$BENCH_BARE" "$1") >/dev/null 2>&1 &
    bare_pid=$!
    wait "$bare_pid" || fail "the bare SDL2 window did not start"
    [ -s "$frames" ] || fail "the bare SDL2 window presented nothing"
    figure "bare_$1_ms" $((($(head -n 1 "$frames" | cut -f3) - start) / 1000))
}

# start_session fs|win: a new player's game from an empty save folder (with
# "win" holding only settings that ask for a window), its start to the first
# present noted, and the render path it took.
start_session() {
    rm -rf "${work:?}/data-home" "$work/runtime"
    mkdir -p "$work/data-home" "$work/runtime"
    chmod 700 "$work/runtime"
    if [ "$1" = win ]; then
        # The settings file's seven lines, the reset values but full screen 0.
        mkdir -p "$saves"
        printf '%s\r\n' 0 140 210 -1 0 5 140 >"$saves/settings.txt"
    fi
    bare_start "$1"
    : >"$frames"
    : >"$work/trace.log"
    local start
    start=$(now_us)
    start_game
    while [ ! -s "$frames" ]; do
        alive || died "before its first frame"
        sleep 0.002
    done
    figure "first_$1_ms" $((($(head -n 1 "$frames" | cut -f3) - start) / 1000))
    grep -q '^path ' "$BENCH_OUT" || figure path "$(grep -m1 '^render path: ' "$work/trace.log")"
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

# f10_hold: F10 held for $BENCH_HOLD s on the board, then the writers waited for (no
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
    sleep "$BENCH_HOLD"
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

# to_picture X Y: the window's point that shows the picture's (X, Y): a
# window larger than the picture shows it scaled, centred, with bars.
to_picture() {
    local geometry
    geometry=$(xwininfo -id "$window" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}')
    awk -v x="$1" -v y="$2" -v g="$geometry" 'BEGIN {
        split(g, s, " "); k = s[1] / 1024 < s[2] / 768 ? s[1] / 1024 : s[2] / 768
        printf "%d %d", (s[1] - 1024 * k) / 2 + x * k, (s[2] - 768 * k) / 2 + y * k }'
}
click() {
    find_window
    local at
    read -r -a at <<<"$(to_picture "$1" "$2")"
    xdotool mousemove --window "$window" "${at[0]}" "${at[1]}" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
}

# The quick starts: three of each kind asked for, the session's own start
# being one of its kind.
for kind in $BENCH_STARTS; do
    quick=3
    [ "$kind" = "$BENCH_SESSION" ] && quick=2
    for _ in $(seq 1 $quick); do
        start_session "$kind"
        end_game
    done
done
step quick starts done
if [ "$BENCH_SESSION" = none ]; then
    exit 0
fi
measures() { [[ " $BENCH_SCREENS " == *" $1 "* ]]; }

start_session "$BENCH_SESSION"
wait_for_window
xdotool mousemove --window "$window" "$(to_picture 512 384 | cut -d' ' -f1)" "$(to_picture 512 384 | cut -d' ' -f2)"
until_logged "-> screenLoadscreenPrepare()" 20 xdotool key Escape
until_logged "-> screenMainmenuPrepare()" 60
step main menu
sleep 1 # the menu's fade-in
if measures menu; then
    windows menu
    step menu measured
fi
if ! measures game; then
    cp "$frames" "$BENCH_OUT.frames"
    cp "$work/trace.log" "$BENCH_OUT.trace"
    end_game
    exit 0
fi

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
    for _ in $(seq 1 "$BENCH_HOLDS"); do
        f10_hold
        step F10 held
    done
fi
cp "$frames" "$BENCH_OUT.frames"
cp "$work/trace.log" "$BENCH_OUT.trace"
end_game
