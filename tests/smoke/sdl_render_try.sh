#!/usr/bin/env bash
# A GL driver that takes the game down inside its try of the accelerated
# renderer (a GPU node in a private /dev, as in sdl_render_path.sh, and a
# stand-in swrast_dri.so in LIBGL_DRIVERS_PATH, stand_in_dri.c): the debug
# log says that the try began, and the start that follows a start that died
# there takes the window surface without trying again, says why, and shows
# frames. Cases: the driver crashes (a segmentation fault, abort(), _exit(0));
# it hangs and the game is killed meanwhile; it hangs and the game, after
# ten seconds without an end of the try, starts itself anew (the same
# process) on the surface. The note of a try is one machine's and one
# display's: another machine on the same save folder, or another display,
# tries by itself. The player's SDL_RENDER_DRIVER=opengl, the
# driver mended, tries again, and the start after it tries again by itself.
#
# Usage: tests/smoke/sdl_render_try.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl render try"
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

drivers="$work/drivers"
mkdir -p "$drivers"
cc -shared -fPIC -O2 -o "$drivers/swrast_dri.so" "$(dirname "$0")/stand_in_dri.c" ||
    fail "cannot build the stand-in driver"
broken="LIBGL_DRIVERS_PATH=$drivers"
saves="$work/data-home/Vurkhaus/Frimbel"

# The game's own namespaces: its /dev is the real one with an empty
# dri/renderD128 over it (the GPU node), and with other_machine=1 the
# machine has another id (or, without one, another host name).
other_machine=0
echo 0123456789abcdef0123456789abcdef >"$work/other-machine-id"
namespaces='mkdir -p "$1/dev-upper" "$1/dev-work" &&
    mount -t overlay overlay -o "lowerdir=/dev,upperdir=$1/dev-upper,workdir=$1/dev-work" /dev &&
    mkdir -p /dev/dri && : >/dev/dri/renderD128 || exit 1
if [ "$2" = 1 ]; then
    ids=0
    for f in /etc/machine-id /var/lib/dbus/machine-id; do
        [ ! -f "$f" ] || mount --bind "$1/other-machine-id" "$f" || exit 1
        [ ! -f "$f" ] || ids=1
    done
    # Without a machine id the host name is the machine: the X server
    # then takes the cookie from any host (family ffff).
    if [ "$ids" = 0 ]; then
        xauth nlist "$DISPLAY" | sed -e "s/^..../ffff/" | xauth nmerge - && hostname other-machine ||
            exit 1
    fi
fi
shift 2
exec "$@"'

# start_tried VAR=VALUE...: the game with those variables, in its namespaces.
start_tried() {
    : >"$FRIMBEL_DEBUG_LOG"
    : >"$FRIMBEL_FRAME_LOG"
    (
        unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
        cd "$build/game" && export "$@" &&
            exec unshare -m -u sh -c "$namespaces" sh "$work" "$other_machine" "$build/frimbel"
    ) >"$work/stdout.log" 2>"$work/stderr.log" &
    pid=$!
}

path_line() { grep -m1 '^render path: ' "$FRIMBEL_DEBUG_LOG"; }
notes() { find "$saves" -maxdepth 1 -name 'render-try-*.txt' 2>/dev/null | wc -l; }

# shows PREFIX WHAT: the game presents 20 frames, its path line begins with
# "render path: PREFIX".
shows() {
    wait_until "$first_window_seconds" "render path line" path_line
    wait_frames 20
    case $(path_line) in
    "render path: $1"*) ;;
    *) fail "$2: '$(path_line)', expected 'render path: $1...'" ;;
    esac
    echo "$test_name: $2: $(path_line)"
}

not_tried="surface, the try of an earlier start did not end"
why="render try: not made, the try of an earlier start on this machine and display did not end"

# after_a_dead_try WHAT: the start after one that died in the try, the
# broken driver still in place.
after_a_dead_try() {
    [ "$(notes)" -eq 1 ] || fail "$1: $(notes) notes of the try in the save folder, expected 1"
    start_tried "$broken" "FRIMBEL_STAND_IN_DRIVER=$2"
    shows "$not_tried" "$1, the start after"
    line_seen "$why" || fail "$1: no line \"$why\" in the debug log; $(seen)"
    ! line_seen "render try: begins" || fail "$1: the start after tried again"
    end_game
}

# dies_in_the_try WHAT VAR=VALUE...: a start that dies inside the try.
dies_in_the_try() {
    local what=$1 deadline=$((SECONDS + first_window_seconds)) code
    shift
    start_tried "$@"
    while alive; do
        ! path_line >/dev/null || fail "$what: the game went on past the try: $(path_line)"
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: the game still runs; $(seen)"
        sleep 0.1
    done
    wait "$pid"
    code=$?
    pid=
    line_seen "render try: begins" || fail "$what: no \"render try: begins\" in the debug log; $(seen)"
    ! line_seen "render try: ends" || fail "$what: the try ended; $(seen)"
    echo "$test_name: $what: status $code, the try begun, never ended"
}

for how in segv abort exit; do
    rm -rf "$work/data-home"
    dies_in_the_try "a driver that crashes ($how)" "$broken" "FRIMBEL_STAND_IN_DRIVER=$how"
    after_a_dead_try "a driver that crashes ($how)" "$how"
done

# The note of one machine and display is not another's: the same save
# folder seen from another machine (a home on the network), or on another
# display, tries the driver of its own.
other_machine=1
dies_in_the_try "another machine, the same save folder" "$broken" FRIMBEL_STAND_IN_DRIVER=exit
other_machine=0
dies_in_the_try "another display" "$broken" FRIMBEL_STAND_IN_DRIVER=exit "DISPLAY=$DISPLAY.0"
[ "$(notes)" -eq 3 ] || fail "$(notes) notes of the try for three machines and displays"

# A hang, killed before the game's own bound.
rm -rf "$work/data-home"
start_tried "$broken" FRIMBEL_STAND_IN_DRIVER=hang
wait_for_line "render try: begins" "$first_window_seconds"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=
after_a_dead_try "a driver that hangs, the game killed" hang

# A hang the game bounds itself: the same process, started anew.
rm -rf "$work/data-home"
start_tried "$broken" FRIMBEL_STAND_IN_DRIVER=hang
first=$pid
wait_for_line "render try: begins" "$first_window_seconds"
wait_for_line "render try: no end after 10 s: the game starts again, on the window surface"
shows "$not_tried" "a driver that hangs, bounded"
[ "$pid" = "$first" ] && alive || fail "a driver that hangs: not the same process"
line_seen "$why" || fail "a driver that hangs: no line \"$why\" in the debug log; $(seen)"
end_game

# The driver mended: the note stays until the player asks for OpenGL, and
# that start's try ends and removes it.
start_tried
shows "$not_tried" "the driver mended, without SDL_RENDER_DRIVER"
end_game
start_tried SDL_RENDER_DRIVER=opengl
shows "opengl (" "the driver mended, SDL_RENDER_DRIVER=opengl"
line_seen "render try: ends after " || fail "SDL_RENDER_DRIVER=opengl: the try did not end; $(seen)"
end_game
[ "$(notes)" -eq 0 ] || fail "the note of the try is still in the save folder"
start_tried
shows "surface in place of opengl (" "the start after the player's OpenGL"
line_seen "render try: ends after " || fail "the start after the player's OpenGL tried nothing; $(seen)"
end_game
echo "$test_name: OK"
exit 0
