# Shared by the tests that run the real game (SDL back end) inside a private
# X server: sourced, never run. The sourcing script sets `test_name` and
# passes its own arguments to xvfb_game_setup.
#
# After xvfb_game_setup BUILD_DIR: $build is the build folder, $work a private
# temporary folder (removed at exit), the game's saves and single-instance
# lock live under $work, and the game's debug log goes to $work/trace.log.
# start_game starts it, wait_for_window finds its window ($window).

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
    if [ -z "${FRIMBEL_IN_XVFB:-}" ]; then
        need_tool xvfb-run
        exec xvfb-run -a -s "-screen 0 ${xvfb_screen:-1280x1024x24} -nolisten tcp" \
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
    export FRIMBEL_DEBUG_LOG="$work/trace.log"
    : >"$FRIMBEL_DEBUG_LOG"
}

# Ends the game started last (if it still runs).
end_game() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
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

start_game() {
    (cd "$build/game" && exec "$build/frimbel") >"$work/stdout.log" 2>"$work/stderr.log" &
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

wait_for_window() {
    for _ in $(seq 1 50); do
        alive || died "before its window appeared"
        find_window
        [ -n "$window" ] && return 0
        sleep 0.2
    done
    fail "no window titled \"Frimbel\" of 1024x768 or the screen's size after 10 s${other:+; found $other}"
}
