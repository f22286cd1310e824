#!/usr/bin/env bash
# The X server going away under a level, its music playing: the game must
# end as its own quit ends, the sound stopped before anything it reads is
# freed and its threads stopped (no crash), with status 1 and "display
# lost" in its debug log, and with its save files as they were: the end
# writes nothing that the quit's own end would not.
#
# Usage: tests/smoke/sdl_display_lost.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl display lost"
xvfb_screen=1024x768x24
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"
source "$(dirname "$0")/xvfb_road.sh"

# The game runs on an X server of this test's own, which it can kill (the
# one xvfb-run started is left for xvfb-run to end): a free display number
# chosen by the server itself.
need_tool Xvfb
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 "$xvfb_screen" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
server=$!
exec 5>&-
trap 'kill "$server" 2>/dev/null; stop_game' EXIT
deadline=$((SECONDS + show_seconds))
until [ -s "$work/display" ]; do
    kill -0 "$server" 2>/dev/null || fail "Xvfb ended: $(tail -n 5 "$work/xvfb.log")"
    [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb gave no display number after $show_seconds s"
    sleep 0.1
done
export DISPLAY=":$(tr -d ' \n' <"$work/display")"

# The save files with their checksums.
saves="$work/data-home/Vurkhaus/Frimbel"
save_sums() { (cd "$saves" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

road_to_map
open_level_one
wait_frames 80
before=$(save_sums)
[ -n "$before" ] || fail "no save files before the server went"
kill -TERM "$server"
deadline=$((SECONDS + show_seconds))
while alive; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game still runs $show_seconds s after the X server went; $(seen)"
    sleep 0.1
done
wait "$pid"
code=$?
pid=
[ "$code" -eq 1 ] || {
    tail -n 20 "$work/stderr.log" >&2
    fail "the game ended with status $code after the X server went; $(seen)"
}
line_seen "display lost" || fail "no \"display lost\" in the debug log; $(seen)"
after=$(save_sums)
[ "$after" = "$before" ] || fail "the save files changed: before
$before
after
$after"
echo "$test_name: OK (status $code, the save files as they were)"
exit 0
