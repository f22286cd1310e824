#!/usr/bin/env bash
# The real game minimised for a minute on the main menu, then restored, on
# each render path: in a window on the window's surface, on the software
# renderer and on OpenGL, and full screen scaled to a larger desktop. Each
# path runs in an X server of its own with a window manager (openbox), all
# four at once. While minimised the game presents nothing (its frame log
# stands still); once restored, it presents again, its resident memory is
# within 5 MB of what it was before, and the first frame shown is the whole
# picture: the screen then matches the screen before the minimise wherever
# the menu holds still.
#
# Usage: tests/smoke/sdl_minimise.sh BUILD_DIR [PATH]
# (PATH is one of surface, software, opengl, fullscreen: that path alone.)
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl minimise"
# How long each path stays minimised.
minimised_seconds=${FRIMBEL_MINIMISED_SECONDS:-60}
paths=(surface software opengl fullscreen)

source "$(dirname "$0")/xvfb_game.sh"
[ $# -ge 2 ] || [ -n "${FRIMBEL_IN_XVFB:-}" ] || each_case_at_once "$@" "${paths[@]}"

path=${2:-${FRIMBEL_MINIMISE_PATH:-}}
export FRIMBEL_MINIMISE_PATH=$path
test_name="sdl minimise ($path)"
need_tool openbox
need_tool xprop
xvfb_game_setup "$1"

build_screen_pixels

# The window manager, up before the game; it shows the window again at once
# when asked (no animation), so the wait for the first frame is the game's.
cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
</openbox_config>
XML
openbox --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
wm=$!
trap 'end_game; kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$work"' EXIT
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
deadline=$((SECONDS + show_seconds))
until wm_up; do
    kill -0 "$wm" 2>/dev/null || fail "openbox ended: $(tail -n 5 "$work/openbox.log")"
    [ "$SECONDS" -lt "$deadline" ] || fail "openbox not up after $show_seconds s"
    sleep 0.1
done

envs=()
case $path in
surface) ;;
software) envs=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1) ;;
opengl) envs=(SDL_RENDER_DRIVER=opengl) ;;
fullscreen) ;;
*) fail "no path $path" ;;
esac
# The window paths start from a settings file that asks for a window (the
# other settings keep their reset values); full screen is the default.
saves="$work/data-home/Vurkhaus/Frimbel"
mkdir -p "$saves"
[ "$path" = fullscreen ] || printf '0\r\n' >"$saves/settings.txt"

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
now_us() { echo $(($(date +%s%N) / 1000)); }
# The frame log's wall clock (us) of frame N.
frame_time_us() { sed -n "${1}p" "$FRIMBEL_FRAME_LOG" | cut -f3; }
window_state() { xprop -id "$window" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'; }
iconic() { [ "$(window_state)" = Iconic ]; }
normal() { [ "$(window_state)" = Normal ]; }

start_game "${envs[@]}"
wait_for_window
path_line=$(grep -m1 '^render path: ' "$FRIMBEL_DEBUG_LOG")
xdotool mousemove --window "$window" 512 384
# Past the splash pages to the main menu, which then settles.
to_main_menu
wait_frames 80

# minimise_and_restore SECONDS: minimises the window as a window manager
# does when the player switches away, waits for the game's own answer (the
# settings saved) and SECONDS more, and brings it back; $frames_minimised
# is the count of frames presented before, $restored_us the time of the
# restore.
minimise_and_restore() {
    local saved
    saved=$(lines_with "config wird gespeichert")
    xdotool windowminimize "$window"
    wait_until "$show_seconds" "the window iconified" iconic
    wait_until "$show_seconds" "the settings saved on the switch away" line_seen "config wird gespeichert" "$saved"
    sleep 1
    frames_minimised=$(frames)
    cpu_from=$(cpu_ticks)
    sleep "$1"
    cpu_to=$(cpu_ticks)
    alive || died "while minimised"
    [ "$(frames)" -eq "$frames_minimised" ] ||
        fail "$(($(frames) - frames_minimised)) frames presented while minimised"
    restored_us=$(now_us)
    xdotool windowactivate "$window"
    wait_until "$show_seconds" "the window restored" normal
    wait_frames 1
}

# A first short switch away and back, so that what the pause overlay needs
# the first time it shows is in memory before the measure; a click ends the
# pause.
minimise_and_restore 1
wait_frames 20
find_window
xdotool mousemove --window "$window" 512 384 click 1
wait_frames 40

# The screen before, the game held still meanwhile.
find_window
hold_game
"$work/screen_pixels" grab "$work/before.raw" || fail "cannot read the screen"
release_game
wait_frames 20
rss_before=$(rss_kb)

minimise_and_restore "$minimised_seconds"
first=$((frames_minimised + 1))
latency_ms=$((($(frame_time_us "$first") - restored_us) / 1000))
# The first frame shown, held still: where the menu holds still (away from
# the pause overlay in the middle and the animated parts) it is the screen
# from before.
hold_game
"$work/screen_pixels" grab "$work/after.raw" || fail "cannot read the screen after the restore"
release_game
wait_frames 20
rss_after=$(rss_kb)
alive || died "after the restore"

# Within the game's window only.
find_window
read -r winX winY winW winH < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4}
    /Absolute upper-left Y:/ {y=$4} /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}')
total=$((winW * winH))
changed=$("$work/screen_pixels" diff "$work/before.raw" "$work/after.raw" "$winX" "$winY" "$winW" "$winH")
same_pct=$(((total - changed) * 100 / total))

grow_kb=$((rss_after - rss_before))
ticks=$(getconf CLK_TCK)
cpu_pct=$(((cpu_to - cpu_from) * 100 / ticks / minimised_seconds))
echo "$test_name: $path_line; minimised ${minimised_seconds} s: resident ${rss_before} -> ${rss_after} kB (${grow_kb#-} kB $([ "$grow_kb" -ge 0 ] && echo more || echo less)), CPU ${cpu_pct} % of a core while minimised, first frame ${latency_ms} ms after the restore, ${same_pct} % of the window as before"
[ "${grow_kb#-}" -le 5120 ] || fail "resident memory ${rss_before} kB before, ${rss_after} kB after the restore"
# A busy machine may be slow; the frame comes at once on an idle one.
[ "$latency_ms" -le 10000 ] || fail "the first frame came $latency_ms ms after the restore"
[ "$same_pct" -ge 80 ] ||
    fail "only $same_pct % of the window is as before the minimise: the first frame was not drawn whole"
echo "$test_name: OK"
exit 0
