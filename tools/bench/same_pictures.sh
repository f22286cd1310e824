#!/usr/bin/env bash
# Shows that two builds of frimbel-headless draw the same pictures: both run
# the benchmark's road (the scenario road: splash, loading, menu, story, map,
# level 1 won, win screen, broom) and its stress on level 97 with a capture
# every 5th frame (or every Nth), and every capture of one must equal the
# other's pixel for pixel (PNG files of the same encoder, compared byte for
# byte).
#
# Usage: tools/bench/same_pictures.sh [--every N] OLD_HEADLESS NEW_HEADLESS [GAME_DIR]
# --every N captures every Nth frame instead (fewer pictures, a quicker run).
# Exit 0 when all captures match, 1 otherwise.
set -euo pipefail
every=5
if [ "${1:-}" = --every ]; then
    every=$2
    shift 2
fi
[[ "$every" =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: $0 [--every N] OLD_HEADLESS NEW_HEADLESS [GAME_DIR]" >&2
    exit 2
}
old=$1 new=$2
here="$(cd "$(dirname "$0")" && pwd)"
game=${3:-$here/../../build/game}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# with_captures SCRIPT: the script with a capture every $every frames.
with_captures() {
    cat "$here/$1"
    for ((f = every; f <= 1400; f += every)); do
        echo "at $f: capture f$(printf %04d $f)"
    done
}

# play PROGRAM NAME SCRIPT [APPDATA]
play() {
    local dir="$work/$2"
    mkdir -p "$dir"
    [ -n "${4:-}" ] && cp -r "$4" "$dir/appdata"
    with_captures "$3" >"$dir/script"
    "$1" --data "$game" --out "$dir" --appdata "$dir/appdata" --render captures \
        --script "$dir/script" --max-frames 5000 || true
}

play "$old" newplayer newplayer.script
profile="$work/newplayer/appdata/Vurkhaus/Frimbel/players1.psv"
printf '\x61\x00\x00\x00' | dd of="$profile" bs=1 seek=4 conv=notrunc status=none
printf '\x61\x00\x00\x00' | dd of="$profile" bs=1 seek=16 conv=notrunc status=none
for run in road:road.script stress:stress.script; do
    name=${run%%:*} script=${run#*:}
    appdata=
    [ "$name" = stress ] && appdata="$work/newplayer/appdata"
    play "$old" "old-$name" "$script" "$appdata" &
    play "$new" "new-$name" "$script" "$appdata" &
    wait
done

same=0 differ=0
for f in "$work"/old-*/f*.png; do
    g=${f/\/old-/\/new-}
    if cmp -s "$f" "$g"; then
        same=$((same + 1))
    else
        differ=$((differ + 1))
        echo "differs: $(basename "$(dirname "$f")" | sed 's/^old-//')/$(basename "$f")"
    fi
done
echo "same pictures: $same captures equal, $differ differ"
[ "$differ" -eq 0 ] && [ "$same" -gt 0 ]
