#!/usr/bin/env bash
# The render path the real game takes inside a private X server (no GPU:
# its OpenGL is a rasteriser on the CPU): with no variables set it draws
# with the software renderer straight into the window's surface; the
# player's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
# Each case waits for the path in the debug log and for frames presented in
# the frame log.
#
# Usage: tests/smoke/sdl_render_path.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl render path"
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or the
# wall-clock time is up; fails if the game ends first.
wait_until() {
    local limit=$((SECONDS + $1))
    shift
    until "$@"; do
        alive || died "while waiting for: $*"
        [ "$SECONDS" -lt "$limit" ] || return 1
        sleep 0.1
    done
}

path_line() { grep -m1 '^render path: ' "$work/trace.log"; }
frames_presented() { [ "$(wc -l <"$work/frames.log")" -ge "$1" ]; }

# run_case "VARIABLES" EXPECTED_PREFIX: starts the game with the variables,
# waits for its path line and 20 presented frames, and checks the line.
run_case() {
    local vars=$1 expected=$2 line
    : >"$work/trace.log"
    : >"$work/frames.log"
    rm -rf "$work/data-home"
    mkdir -p "$work/data-home"
    (
        unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
        export FRIMBEL_FRAME_LOG="$work/frames.log"
        for v in $vars; do export "${v?}"; done
        cd "$build/game" && exec "$build/frimbel"
    ) >"$work/stdout.log" 2>"$work/stderr.log" &
    pid=$!
    # The deadlines every window test shares (xvfb_game.sh): the path is
    # chosen during the start-up.
    wait_until "$first_window_seconds" path_line >/dev/null ||
        fail "${vars:-no variables}: no render path in the debug log after $first_window_seconds s"
    wait_until "$show_seconds" frames_presented 20 ||
        fail "${vars:-no variables}: fewer than 20 frames presented after $show_seconds s"
    line=$(path_line)
    end_game
    case $line in
    "render path: $expected"*) ;;
    *) fail "${vars:-no variables}: '$line', expected 'render path: $expected...'" ;;
    esac
    echo "$test_name: ${vars:-no variables}: $line"
}

run_case "" "surface"
run_case "SDL_RENDER_DRIVER=software" "surface"
run_case "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1" "software"
run_case "SDL_RENDER_DRIVER=opengl" "opengl ("
run_case "SDL_FRAMEBUFFER_ACCELERATION=1" "software"
echo "$test_name: OK"
exit 0
