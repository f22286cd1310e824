#!/usr/bin/env bash
# The render path the real game takes inside a private X server (no GPU:
# its OpenGL is a rasteriser on the CPU): with no variables set it draws
# with the software renderer straight into the window's surface, and no GL
# driver is ever loaded into the game's process (its /proc/PID/maps); the
# player's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
# No probe child outlives the window's making. Each case waits for the path
# in the debug log and for frames presented in the frame log. The probe
# itself, run as the game runs it, answers in its form with the private
# server's CPU rasteriser, and says nothing without its pipe.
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
# The GL libraries and drivers mapped into the game's process, one a line.
gl_mapped() { grep -Eo '[^/ ]*(libLLVM|swrast|_dri\.so|libGLX_mesa|libGL\.so|libEGL_mesa)[^/ ]*$' "/proc/$pid/maps" | sort -u; }
frames_presented() { [ "$(wc -l <"$work/frames.log")" -ge "$1" ]; }

# run_case "VARIABLES" EXPECTED_PREFIX GL: starts the game with the
# variables, waits for its path line and 20 presented frames, and checks the
# line, that no child of the game is left, and that the process has GL
# mapped when GL is "gl", none when it is "no-gl".
run_case() {
    local vars=$1 expected=$2 gl=$3 line mapped children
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
    mapped=$(gl_mapped)
    children=$(ps -o pid=,args= --ppid "$pid")
    end_game
    [ -z "$children" ] || fail "${vars:-no variables}: the game still has children: $children"
    case $gl in
    no-gl) [ -z "$mapped" ] || fail "${vars:-no variables}: GL in the game's process: $(echo $mapped)" ;;
    gl) [ -n "$mapped" ] || fail "${vars:-no variables}: no GL driver in the game's process" ;;
    esac
    case $line in
    "render path: $expected"*) ;;
    *) fail "${vars:-no variables}: '$line', expected 'render path: $expected...'" ;;
    esac
    echo "$test_name: ${vars:-no variables}: $line"
}

run_case "" "surface" no-gl
run_case "SDL_RENDER_DRIVER=software" "surface" no-gl
run_case "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1" "software" any
run_case "SDL_RENDER_DRIVER=opengl" "opengl (" gl
run_case "SDL_FRAMEBUFFER_ACCELERATION=1" "software" any

# The probe as the game starts it: its answer on descriptor 3, standard
# output and error elsewhere. The private server's OpenGL is Mesa's
# rasteriser on the CPU, whatever the machine has.
answer=$(cd "$build/game" && "$build/frimbel" --render-path-probe 3>&1 >/dev/null 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "the probe ended with $code (answer '$answer')"
printf '%s\n' "$answer" | grep -Eq $'^opengl\t[ -~]*(llvmpipe|softpipe|swrast)[ -~]*$' ||
    fail "the probe's answer '$answer' is not 'opengl<TAB>' and the CPU rasteriser"
echo "$test_name: the probe answers: $answer"
# Without its pipe it writes nothing anywhere and says so by its status.
quiet=$(cd "$build/game" && "$build/frimbel" --render-path-probe 2>&1)
code=$?
[ "$code" -eq 2 ] && [ -z "$quiet" ] || fail "the probe without its pipe: status $code, wrote '$quiet'"
echo "$test_name: OK"
exit 0
