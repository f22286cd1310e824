#!/usr/bin/env bash
# The X server going away under a level, its music playing: the game must
# end as its own quit ends, the sound stopped before anything it reads is
# freed and its threads stopped (no crash), with status 1 and "display
# lost" in its debug log, and with its save files as they were: the end
# writes nothing that the quit's own end would not. The end must not wait
# for what may not come, and is bounded whatever does not come; each case
# in an X server of its own, all at once:
#   music   the level as it is
#   shots   F10 held, the game on one core (one writer, far behind): the
#           shots not yet being written are dropped, those written are
#           whole files, no temporary file is left
#   sound   a sound output that has stopped taking samples (ALSA's file
#           plugin writing into a pipe nobody reads): the end does not wait
#           for the audio thread, blocked in it
#   starved F10 held on one core, and the game given 0.5 % of a core (a
#           CPU quota of its own) until a shot is written, then the server
#           goes: the end cannot finish the shot just begun in time, and
#           the game is gone 3 s after it lost the display, by its bound
# In the first three the end finishes by itself (the bound's debug-log line
# must not come), in the last one the bound's line must.
#
# Usage: tests/smoke/sdl_display_lost.sh BUILD_DIR [CASE]
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl display lost"
xvfb_screen=1024x768x24
cases=(music shots sound starved)
source "$(dirname "$0")/xvfb_game.sh"
[ $# -ge 2 ] || [ -n "${FRIMBEL_IN_XVFB:-}" ] || each_case_at_once "$@" "${cases[@]}"

lost_case=${2:-${FRIMBEL_DISPLAY_LOST_CASE:-}}
export FRIMBEL_DISPLAY_LOST_CASE=$lost_case
test_name="sdl display lost ($lost_case)"
case $lost_case in
music | shots | sound | starved) ;;
*) fail "no case $lost_case" ;;
esac
xvfb_game_setup "$1"
source "$(dirname "$0")/xvfb_road.sh"

# The game runs on an X server of this test's own, which it can kill (the
# one xvfb-run started is left for xvfb-run to end): a free display number
# chosen by the server itself.
need_tool Xvfb
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 "$xvfb_screen" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
server=$!
exec 5>&-
cpu_group=
trap 'kill "$server" 2>/dev/null; stop_game; [ -z "$cpu_group" ] || rmdir "$cpu_group" 2>/dev/null' EXIT
deadline=$((SECONDS + show_seconds))
until [ -s "$work/display" ]; do
    kill -0 "$server" 2>/dev/null || fail "Xvfb ended: $(tail -n 5 "$work/xvfb.log")"
    [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb gave no display number after $show_seconds s"
    sleep 0.1
done
export DISPLAY=":$(tr -d ' \n' <"$work/display")"

# The save files with their checksums (the shots apart).
saves="$work/data-home/Vurkhaus/Frimbel"
save_sums() { (cd "$saves" && find . -type f ! -name 'screenshot-*' -print0 | sort -z | xargs -0 md5sum); }
# The frame log's fields of its last line: 5 is the shots taken so far.
last_frame() { tail -n 1 "$FRIMBEL_FRAME_LOG" | cut -f"$1"; }
shots_written() { find "$saves" -maxdepth 1 -name 'screenshot-*.png' | wc -l; }
bound_line="display lost: the end did not finish within 3000 ms: the game ends at once"

if [ "$lost_case" = sound ]; then
    # A pipe held open for reading and never read: once its buffer is full,
    # every write of the sound output waits.
    mkfifo "$work/sound.fifo"
    exec 7<>"$work/sound.fifo"
    cat >"$work/asound.conf" <<CONF
pcm.!default {
    type file
    slave.pcm "null"
    file "$work/sound.fifo"
    format "raw"
}
CONF
    export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$work/asound.conf"
fi

# starve PID: the process gets 5 ms of CPU time a second from now on (a CPU
# quota of its own, cgroup v2 or v1).
starve() {
    if [ -f /sys/fs/cgroup/cgroup.controllers ]; then
        cpu_group=/sys/fs/cgroup/frimbel-display-lost-$$
        grep -qw cpu /sys/fs/cgroup/cgroup.subtree_control ||
            echo +cpu >/sys/fs/cgroup/cgroup.subtree_control || fail "no CPU controller"
        mkdir "$cpu_group" && echo "5000 1000000" >"$cpu_group/cpu.max" || fail "no CPU quota"
    else
        cpu_group=/sys/fs/cgroup/cpu/frimbel-display-lost-$$
        mkdir "$cpu_group" && echo 1000000 >"$cpu_group/cpu.cfs_period_us" &&
            echo 5000 >"$cpu_group/cpu.cfs_quota_us" || fail "no CPU quota"
    fi
    echo "$1" >"$cpu_group/cgroup.procs" || fail "cannot give the game a CPU quota"
}

road_to_map
open_level_one
wait_frames 80
before=$(save_sums)
[ -n "$before" ] || fail "no save files before the server went"
if [ "$lost_case" = shots ] || [ "$lost_case" = starved ]; then
    # One core of those allowed, for every thread: one writer, sharing it
    # with the frame, far behind a held F10.
    core=$(awk '/^Cpus_allowed_list/ {print $2}' /proc/self/status | cut -d, -f1 | cut -d- -f1)
    taskset -a -p -c "$core" "$pid" >/dev/null || fail "cannot pin the game to core $core"
    find_window
    xdotool mousemove --window "$window" 512 384 keydown F10
    wait_until "$show_seconds" "40 shots taken" eval '[ "$(last_frame 5)" -ge 40 ]'
    # Let go, so the frame never waits for room: the writer stays behind.
    xdotool keyup F10
    if [ "$lost_case" = starved ]; then
        # Once a shot is written on the quota, the writer has just begun
        # the next one: far more than the bound's time is left of it.
        starve "$pid"
        shots=$(shots_written)
        wait_until "$show_seconds" "a shot written on the quota" eval '[ "$(shots_written)" -gt "$shots" ]'
    fi
fi
kill -TERM "$server"
# Until the game says it lost the display (or has ended already).
deadline=$((SECONDS + show_seconds))
until line_seen "display lost" || ! alive; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no \"display lost\" $show_seconds s after the X server went; $(seen)"
    sleep 0.1
done
lost_at=$SECONDS
while alive; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game still runs $show_seconds s after it lost the display; $(seen)"
    sleep 0.1
done
wait "$pid"
code=$?
pid=
took=$((SECONDS - lost_at))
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
if [ "$lost_case" = starved ]; then
    line_seen "$bound_line" || fail "the end was not cut short by its bound (it took $took s); $(seen)"
    # The bound is 3 s; the rest is the quota's period and a busy machine.
    [ "$took" -le 15 ] || fail "the game ended $took s after it lost the display"
else
    ! line_seen "$bound_line" || fail "the end needed its bound; $(seen)"
fi
# Every shot written is whole (a PNG's last 8 bytes: the IEND chunk); only
# a shot cut off by the bound may leave its temporary file.
written=0
for shot in "$saves"/screenshot-*.png; do
    [ -e "$shot" ] || continue
    written=$((written + 1))
    [ "$(tail -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ] ||
        fail "$(basename "$shot") is not a whole PNG file"
done
left=$(find "$saves" -maxdepth 1 -name '*.tmp' | wc -l)
if [ "$lost_case" = shots ]; then
    taken=$(last_frame 5)
    [ "$written" -lt "$taken" ] || fail "all $taken shots were written: the end waited for them"
    [ "$left" -eq 0 ] || fail "temporary files left: $(ls "$saves")"
fi
[ "$lost_case" = starved ] || [ "$left" -eq 0 ] || fail "temporary files left: $(ls "$saves")"
echo "$test_name: OK (status $code, $took s after the display was lost, $written shots written, the save files as they were)"
exit 0
