#!/usr/bin/env bash
# The render path the real game takes inside a private X server (no GPU:
# its OpenGL is a rasteriser on the CPU): with no variables set it draws
# with the software renderer straight into the window's surface, and no GL
# driver is ever loaded into the game's process (its /proc/PID/maps); the
# player's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
# Where the device folder holds a GPU node (a private /dev with an empty
# dri/renderD128 in a mount namespace of the game's own) the game tries the
# accelerated renderer in its own process, finds the CPU rasteriser and
# takes the window surface all the same. With a GL driver that cannot
# start (stand-ins: LIBGL_DRIVERS_PATH=/nonexistent, GALLIUM_DRIVER=garbage;
# the X server then refuses the GL context, which Xlib's own handler
# answers with exit()) the try, and the player's own opengl, count as no
# accelerated renderer: the game takes the window surface, and its path line
# gives the X server's error. A GL whose renderer bears a GPU's name (a
# stand-in in front of the system's, stand_in_gl.c) gives OpenGL, on a
# window made for it; where that GL has the server refuse a request of the
# try's query of its name, or of the making of the game's own window for
# it, the game takes the window surface all the same and names the error.
# An SDL_RENDER_DRIVER that names no renderer
# SDL has counts as not set, the debug log saying so with the name cut
# short. The game never starts a child process, leaves no hidden window of
# the try behind, and an argument other than "-v" ("--render-path-probe")
# changes nothing. Each case waits for the path in the debug log and for
# frames presented in the frame log.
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
# The try's hidden window is 64x64; the game's own is larger.
try_windows() { xwininfo -root -tree | grep -c ' 64x64+'; }

# The game in a mount namespace of its own whose /dev is the real one with
# an empty dri/renderD128 over it; the same process (unshare and sh exec),
# so it is to be called last in a subshell.
with_gpu_node() {
    mkdir -p "$work/dev-upper" "$work/dev-work"
    exec unshare -m sh -c 'mount -t overlay overlay -o "lowerdir=/dev,upperdir=$1,workdir=$2" /dev &&
        mkdir -p /dev/dri && : >/dev/dri/renderD128 && shift 2 && exec "$@"' \
        sh "$work/dev-upper" "$work/dev-work" "$@"
}

# run_case "VARIABLES" EXPECTED_PREFIX GL [LAUNCHER...] [-- ARGUMENTS...]:
# starts the game with the variables (through the launcher, with the
# arguments), waits for its path line and 20 presented frames, and checks
# the line, that the game has no child, and that the process has GL mapped
# when GL is "gl", none when it is "no-gl".
run_case() {
    local vars=$1 expected=$2 gl=$3 line mapped children left launcher=() args=()
    shift 3
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        launcher+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    args=("$@")
    local what="${vars:-no variables}${launcher[*]:+ ${launcher[*]}}${args[*]:+ ${args[*]}}"
    [ ${#what} -le 100 ] || what="${what:0:100}..."
    : >"$work/trace.log"
    : >"$work/frames.log"
    rm -rf "$work/data-home"
    mkdir -p "$work/data-home"
    (
        unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
        export FRIMBEL_FRAME_LOG="$work/frames.log"
        for v in $vars; do export "${v?}"; done
        cd "$build/game" || exit 1
        [ ${#launcher[@]} -eq 0 ] || "${launcher[@]}" "$build/frimbel" "${args[@]}"
        exec "$build/frimbel" "${args[@]}"
    ) >"$work/stdout.log" 2>"$work/stderr.log" &
    pid=$!
    # The deadlines every window test shares (xvfb_game.sh): the path is
    # chosen during the start-up.
    wait_until "$first_window_seconds" path_line >/dev/null ||
        fail "$what: no render path in the debug log after $first_window_seconds s"
    wait_until "$show_seconds" frames_presented 20 ||
        fail "$what: fewer than 20 frames presented after $show_seconds s"
    line=$(path_line)
    mapped=$(gl_mapped)
    children=$(ps -o pid=,args= --ppid "$pid")
    left=$(try_windows)
    end_game
    [ -z "$children" ] || fail "$what: the game still has children: $children"
    [ "$left" -eq 0 ] || fail "$what: $left hidden 64x64 window(s) of the try left behind"
    case $gl in
    no-gl) [ -z "$mapped" ] || fail "$what: GL in the game's process: $(echo $mapped)" ;;
    gl) [ -n "$mapped" ] || fail "$what: no GL driver in the game's process" ;;
    esac
    case $line in
    "render path: $expected"*) ;;
    *) fail "$what: '$line', expected 'render path: $expected...'" ;;
    esac
    echo "$test_name: $what: $line"
}

run_case "" "surface" no-gl
run_case "SDL_RENDER_DRIVER=software" "surface" no-gl
run_case "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1" "software" any
run_case "SDL_RENDER_DRIVER=opengl" "opengl (" gl
run_case "SDL_FRAMEBUFFER_ACCELERATION=1" "software" any

# An argument of the old probe is no longer the game's: a normal start.
run_case "" "surface" no-gl -- --render-path-probe
# A GPU node whose OpenGL is the CPU rasteriser: the window surface, no
# child; the GL driver the choice tried stays in the game's own process.
run_case "" "surface in place of opengl (" gl with_gpu_node
line=$(path_line)
case $line in
*llvmpipe* | *softpipe* | *swrast*) ;;
*) fail "with a GPU node: '$line' names no CPU rasteriser" ;;
esac

# A GL driver that cannot start, with a GPU node: the try meets the X
# server's refusal, and the game presents on the window surface. The
# player's own opengl on such a driver takes the surface too.
refused="surface, no accelerated renderer: X error "
for driver in LIBGL_DRIVERS_PATH=/nonexistent GALLIUM_DRIVER=garbage; do
    run_case "$driver" "$refused" any with_gpu_node
    case $(path_line) in
    *" on X_GLX"*) ;;
    *) fail "$driver: '$(path_line)' names no GLX request" ;;
    esac
done
run_case "SDL_RENDER_DRIVER=opengl LIBGL_DRIVERS_PATH=/nonexistent" "$refused" any

# The stand-in GL, with a GPU node: OpenGL; then with the server refusing
# the try's query of the renderer's name (after SDL's own), or every load of
# the GL after the try's (the game's window made for OpenGL).
cc -shared -fPIC -O2 -o "$work/stand_in_gl.so" "$(dirname "$0")/stand_in_gl.c" -lGL -lX11 ||
    fail "cannot build the stand-in GL"
stand_in="SDL_OPENGL_LIBRARY=$work/stand_in_gl.so"
run_case "$stand_in" "opengl (Stand-in GPU)" gl with_gpu_node
for point in name reload; do
    run_case "$stand_in FRIMBEL_STAND_IN_GL=$point" "$refused" any with_gpu_node
    case $(path_line) in
    *" on X_MapWindow"*) ;;
    *) fail "stand-in GL refusing at $point: '$(path_line)' names not the refused request" ;;
    esac
done

# Names SDL has no renderer for: the default path (here without a GPU node,
# the window surface, no GL loaded), and one debug-log line with the name.
logged() { grep -qxF -- "$1" "$work/trace.log" || fail "no line '$1' in the debug log"; }
default_taken='" names no renderer here: the default path is taken'
for name in direct3d vulkan softwre OpenGL2; do
    run_case "SDL_RENDER_DRIVER=$name" "surface, no GPU device" no-gl
    logged "SDL_RENDER_DRIVER \"$name$default_taken"
done
long=$(printf 'x%.0s' $(seq 5000))
run_case "SDL_RENDER_DRIVER=$long" "surface, no GPU device" no-gl
logged "SDL_RENDER_DRIVER \"${long:0:40}... (5000 characters)$default_taken"
# A name SDL has, in another case, is still the player's choice.
run_case "SDL_RENDER_DRIVER=OpenGL" "opengl (" gl
echo "$test_name: OK"
exit 0
