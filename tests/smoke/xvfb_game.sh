# Shared by the tests that run the real game (SDL back end) inside a private
# X server: sourced, never run. The sourcing script sets `test_name` and
# passes its own arguments to xvfb_game_setup.
#
# After xvfb_game_setup BUILD_DIR: $build is the build folder, $work a private
# temporary folder (removed at exit), the game's saves and single-instance
# lock live under $work, the game's debug log goes to $work/trace.log and its
# frame log (a line a presented frame) to $work/frames.log. start_game starts
# it, wait_for_window finds its window ($window).
#
# Every wait is on the game's own signals (its debug log, its frame log),
# bounded by a wall-clock deadline that a busy two-core machine stays well
# within; the game's pace is counted in presented frames, never in seconds.

# Deadlines in seconds: the first window (the whole start-up) and anything
# else the game shows.
first_window_seconds=180
show_seconds=120

fail() {
    echo "$test_name: FAIL: $*" >&2
    exit 1
}

# A missing X tool skips the test (exit 77), except under CI where
# ./run-tests has installed them all.
need_tool() {
    command -v "$1" >/dev/null && return 0
    [ -n "${CI:-}" ] && fail "$1 is not installed"
    echo "$test_name: skipped: $1 is not installed" >&2
    exit 77
}

# each_case_at_once BUILD_DIR CASE...: runs the sourcing script once for each
# case (its second argument), all at once and each in an X server of its
# own, prints their output and exits: 0 when all passed, 77 when one was
# skipped, 1 when one failed. The starts are staggered so that each server
# finds a display number of its own.
each_case_at_once() {
    [ $# -ge 2 ] || {
        echo "usage: $0 BUILD_DIR [CASE]" >&2
        exit 2
    }
    local build_dir=$1 logs runs=() i code failed=0 skipped=0
    shift
    local names=("$@")
    logs=$(mktemp -d)
    for i in "${!names[@]}"; do
        bash "$0" "$build_dir" "${names[i]}" >"$logs/$i.log" 2>&1 &
        runs+=($!)
        sleep 2
    done
    for i in "${!names[@]}"; do
        wait "${runs[i]}"
        code=$?
        cat "$logs/$i.log"
        [ "$code" -eq 77 ] && skipped=1
        [ "$code" -ne 0 ] && [ "$code" -ne 77 ] && failed=1
    done
    rm -rf "$logs"
    [ "$failed" -eq 0 ] || exit 1
    [ "$skipped" -eq 0 ] || exit 77
    echo "$test_name: OK in every case"
    exit 0
}

xvfb_game_setup() {
    [ $# -ge 1 ] || {
        echo "usage: $0 BUILD_DIR" >&2
        exit 2
    }
    build=$(cd "$1" 2>/dev/null && pwd) || fail "no build folder $1"
    [ -x "$build/frimbel" ] || fail "$build/frimbel is missing"
    [ -d "$build/game" ] || fail "$build/game (the working folder) is missing"

    # Re-run the script inside a private X server whose screen holds the
    # window ($xvfb_screen, WIDTHxHEIGHTxDEPTH, may be set by the script).
    # -noreset: the server would start anew whenever its last client leaves
    # (each xdotool call, a game ended), and refuse whoever connects then.
    if [ -z "${FRIMBEL_IN_XVFB:-}" ]; then
        need_tool xvfb-run
        exec xvfb-run -a -s "-screen 0 ${xvfb_screen:-1280x1024x24} -nolisten tcp -noreset" \
            env FRIMBEL_IN_XVFB=1 SDL_AUDIODRIVER=dummy bash "$0" "$build"
    fi
    local tool
    for tool in xdotool xwininfo cc; do
        need_tool "$tool"
    done

    work=$(mktemp -d)
    pid=
    trap stop_game EXIT
    # Keep the game's saves and its single-instance lock out of the user's folders.
    mkdir -p "$work/data-home" "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_DATA_HOME="$work/data-home" XDG_RUNTIME_DIR="$work/runtime"
    export FRIMBEL_DEBUG_LOG="$work/trace.log" FRIMBEL_FRAME_LOG="$work/frames.log"
    : >"$FRIMBEL_DEBUG_LOG"
}

# Builds tests/smoke/screen_pixels.c into $work/screen_pixels: the screen's
# pixels read, PNG files scaled, pictures compared.
build_screen_pixels() {
    cc -O2 -o "$work/screen_pixels" "$(dirname "${BASH_SOURCE[0]}")/screen_pixels.c" -lX11 -lpng ||
        fail "cannot build the pixel helper"
}

# How many frames the game has presented.
frames() {
    local n=0
    [ -f "$FRIMBEL_FRAME_LOG" ] && n=$(wc -l <"$FRIMBEL_FRAME_LOG")
    echo "$n"
}

# How many debug-log lines contain the text.
lines_with() {
    grep -cF -- "$1" "$FRIMBEL_DEBUG_LOG"
}

# What the game has shown so far, for a failure's message.
seen() {
    echo "$(frames) frames presented, the debug log's last line: \"$(tail -n 1 "$FRIMBEL_DEBUG_LOG")\""
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, the game
# alive meanwhile; after SECONDS of wall-clock time it fails, saying that WHAT
# was not seen and what was.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        alive || died "while waiting for $what"
        [ "$SECONDS" -lt "$deadline" ] || fail "no $what after $seconds s; $(seen)"
        sleep 0.1
    done
}

frames_reach() {
    [ "$(frames)" -ge "$1" ]
}

# wait_frames N: until the game has presented N frames more.
wait_frames() {
    wait_until "$show_seconds" "$1 more presented frames" frames_reach $(($(frames) + $1))
}

# line_seen TEXT [BEFORE]: more than BEFORE (0) debug-log lines contain TEXT.
line_seen() {
    [ "$(lines_with "$1")" -gt "${2:-0}" ]
}

# wait_for_line TEXT [SECONDS]: until the debug log has a line with TEXT.
wait_for_line() {
    wait_until "${2:-$show_seconds}" "\"$1\" in the debug log" line_seen "$1"
}

# Ends the game started last (if it still runs).
end_game() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -CONT "$pid" 2>/dev/null
        kill -TERM "$pid" 2>/dev/null
        local deadline=$((SECONDS + 30))
        while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    pid=
}

stop_game() {
    end_game
    rm -rf "$work"
}

# The first splash page from the headless back end, into
# $work/headless/out/splash.png (a virtual clock: frame 30 is past the
# page's fade-in, and the page then holds still).
headless_splash() {
    [ -x "$build/frimbel-headless" ] || fail "$build/frimbel-headless is missing"
    mkdir -p "$work/headless"
    echo "at 30: capture splash" >"$work/headless/script.txt"
    "$build/frimbel-headless" --data "$build/game" --out "$work/headless/out" \
        --appdata "$work/headless/appdata" --lockdir "$work/headless/lock" --render captures \
        --script "$work/headless/script.txt" --max-frames 32 >/dev/null 2>&1
    [ -f "$work/headless/out/splash.png" ] || fail "the headless run left no capture"
}

# start_game [VAR=VALUE...]: starts the game (with those variables set in its
# environment), its debug and frame logs emptied first.
start_game() {
    : >"$FRIMBEL_DEBUG_LOG"
    : >"$FRIMBEL_FRAME_LOG"
    (cd "$build/game" && exec env "$@" "$build/frimbel") >"$work/stdout.log" 2>"$work/stderr.log" &
    pid=$!
}

alive() {
    kill -0 "$pid" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]
}

# Fails with the game's exit code and the end of its stderr and debug log.
died() {
    wait "$pid" 2>/dev/null
    local code=$?
    pid=
    echo "--- stderr of the game:" >&2
    tail -n 20 "$work/stderr.log" >&2
    echo "--- end of its debug log:" >&2
    tail -n 20 "$work/trace.log" >&2
    fail "the game ended (exit code $code) $*"
}

# The game's window: the one titled "Frimbel" of 1024x768, or of the
# screen's size in full screen (a message box would carry the same title).
# SDL may replace its first X window when it sets up the renderer, so the
# search is repeated before the window is used.
find_window() {
    window=
    other=
    local id size screen
    screen=$(xwininfo -root 2>/dev/null | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
    for id in $(xdotool search --name '^Frimbel$' 2>/dev/null); do
        size=$(xwininfo -id "$id" 2>/dev/null | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
        if [ "$size" = 1024x768 ] || [ "$size" = "$screen" ]; then
            window=$id
        else
            other="$id ($size)"
        fi
    done
}

window_found() {
    find_window
    [ -n "$window" ]
}

# The window is looked for once the game has presented its first frame.
wait_for_window() {
    wait_until "$first_window_seconds" "first presented frame" frames_reach 1
    local deadline=$((SECONDS + show_seconds))
    until window_found; do
        alive || died "before its window appeared"
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "no window titled \"Frimbel\" of 1024x768 or the screen's size $show_seconds s after the first frame${other:+; found $other}; $(seen)"
        sleep 0.1
    done
}

# The game held still (SIGSTOP) while the screen is read, and let go.
hold_game() {
    kill -STOP "$pid" 2>/dev/null || died "when it was to be held"
}
release_game() {
    kill -CONT "$pid" 2>/dev/null
}

# to_main_menu: past the splash pages (Escape, until the loading screen
# comes) to the main menu.
to_main_menu() {
    local deadline=$((SECONDS + show_seconds))
    until line_seen "-> screenMainmenuPrepare()"; do
        alive || died "before the main menu"
        [ "$SECONDS" -lt "$deadline" ] || fail "no main menu after $show_seconds s; $(seen)"
        line_seen "-> screenLoadscreenPrepare()" || xdotool key --window "$window" Escape
        sleep 0.5
    done
}

page_one_shown() {
    line_seen "-> screenVurkPrepare(1)" && ! line_seen "-> screenVurkPrepare(2)"
}

# on_page_one COMMAND... [-- VAR=VALUE...]: starts the game (with those
# variables in its environment), waits for its first splash page to be
# past its fade-in (8 frames) and runs COMMAND while the game is held, so the
# screen stays as it is; $screen_read is what COMMAND printed. The page lasts 80
# frames from its start (its time in data/branding/splashconfig.txt), so 16
# frames in it still shows: should it have ended before the game was held,
# the game starts again, until the wall-clock deadline.
on_page_one() {
    local command=() envs=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        command+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    envs=("$@")
    local deadline=$((SECONDS + 2 * first_window_seconds)) still
    while :; do
        start_game "${envs[@]}"
        wait_until "$first_window_seconds" "first splash page" line_seen "-> screenVurkPrepare(1)"
        wait_frames 16
        hold_game
        still=0
        page_one_shown && still=1 && screen_read=$("${command[@]}")
        local code=$?
        release_game
        if [ "$still" = 1 ]; then
            [ "$code" -eq 0 ] || fail "could not read the screen (${command[*]}: exit code $code)"
            return 0
        fi
        end_game
        [ "$SECONDS" -lt "$deadline" ] || fail "the first splash page always ended before the screen was read; $(seen)"
        echo "$test_name: the second page came before the screen was read; again" >&2
    done
}
