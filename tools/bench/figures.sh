# The figures of ./bench from its runs' logs: sourced by ./bench, which sets
# $out (headless runs in $out/NAME), $win (window runs: $win/PATH, see
# window_bench.sh), $mask (the cores they ran on) and $baseline (the
# yardstick in microseconds).

# verdict VALUE LIMIT UNIT [at-least]: "target <= LIMIT UNIT: met" (or
# "NOT met"; ">=" with at-least).
verdict() {
    awk -v v="$1" -v t="$2" -v unit="$3" -v op="${4:-at-most}" 'BEGIN {
        ok = op == "at-least" ? v >= t : v <= t
        printf "target %s %s%s: %s", op == "at-least" ? ">=" : "<=", t, unit, ok ? "met" : "NOT met"
    }'
}

# frame_figures FILE...: of each file of frame times (us, one a line) its
# median, 95th percentile and largest, in ms, one file a line.
frame_figures() {
    local f
    for f in "$@"; do
        sort -n "$f" | awk '{ t[NR] = $1 } END {
            if (NR == 0) { print "0 0 0"; exit }
            printf "%.3f %.3f %.3f\n", t[int((NR + 1) / 2)] / 1000, t[int(NR * 0.95 + 0.999)] / 1000, t[NR] / 1000
        }'
    done
}

# runs_summary COLUMN: of the lines on stdin, the median of COLUMN and its
# range, as "MEDIAN LOW HIGH".
runs_summary() {
    awk -v c="$1" '{ print $c }' | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "0 0 0"; exit }
        print v[int((NR + 1) / 2)], v[1], v[NR] }'
}

# stats NAME FIRST LAST LABEL [median|max LIMIT]: median, 95th percentile and
# largest frame CPU time of the headless run NAME's frames FIRST..LAST, their
# ratios to the yardstick, the most live effects, and the target of one.
stats() {
    local log="$out/$1/frames.log"
    local line
    line=$(awk -v a="$2" -v b="$3" '$1 != "end" && $1 >= a && $1 <= b {print $2, $4}' "$log" |
        sort -n | awk -v label="$4" -v base="$baseline" '
        { t[NR] = $1; if ($2 > fx) fx = $2 }
        END {
            n = NR; med = t[int((n + 1) / 2)]; p95 = t[int(n * 0.95 + 0.999)]; mx = t[n]
            printf "%-32s median %6.2f ms (x%5.1f)  p95 %6.2f ms (x%5.1f)  max %6.2f ms  effects %4d|%.3f %.3f\n",
                label, med / 1000, med / base, p95 / 1000, p95 / base, mx / 1000, fx, med / 1000, mx / 1000
        }')
    printf '%s' "${line%|*}"
    if [ $# -ge 6 ]; then
        local values=${line#*|}
        local v=${values% *}
        [ "$5" = max ] && v=${values#* }
        printf '  %s %s' "$5" "$(verdict "$v" "$6" " ms")"
    fi
    echo
}

rss() { awk '$1 == "end" {printf "%.1f", $2 / 1024}' "$out/$1/frames.log"; }
first_frame() { awk '$1 == "end" {printf "%.0f", $3 / 1000}' "$out/$1/frames.log"; }

# The lowest frame rate that counts as holding the game's 40 frames a second
# (about one frame in 100 late).
held_fps=39.5

# lines_of PATH NAME: the values of the window run's "NAME ..." lines.
lines_of() { awk -v n="$2" '$1 == n { $1 = ""; print substr($0, 2) }' "$win/$1" 2>/dev/null; }

# median_range: of the numbers on stdin "MEDIAN LOW HIGH COUNT" (empty without any).
median_range() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

# cpu_of PATH NAME: "MEDIAN LOW HIGH LOWEST_FPS" of the CPU time a presented
# frame (ms) in the path's windows on NAME (menu or game).
cpu_of() {
    local figures fps
    figures=$(lines_of "$1" "$2" | awk '{ print $1 / 1000 }' | median_range)
    [ -n "$figures" ] || return 0
    fps=$(lines_of "$1" "$2" | awk '{ print $2 }' | sort -g | head -n 1)
    echo "${figures% *} $fps"
}

# cpu_line PATH NAME LABEL KIND LIMIT: one CPU figure and its verdict; KIND
# is ms (at most LIMIT ms), today (the same, LIMIT being the figure before
# this work), ratio (at most LIMIT times the window surface's figure of the
# same screen) or none.
cpu_line() {
    local path=$1 name=$2 label=$3 kind=$4 limit=${5:-} med lo hi fps
    read -r med lo hi fps <<<"$(cpu_of "$path" "$name")"
    if [ -z "${med:-}" ]; then
        printf '%-8s %-26s no run measured it\n' "$path" "$label"
        return
    fi
    printf '%-8s %-26s %6.2f ms (%.2f-%.2f) %5.1f fps' "$path" "$label" "$med" "$lo" "$hi" "$fps"
    if ! awk -v f="$fps" -v h="$held_fps" 'BEGIN { exit !(f >= h) }'; then
        printf '  no verdict: %.1f fps\n' "$fps"
        return
    fi
    case $kind in
    none) printf '  no target' ;;
    ms) printf '  %s' "$(verdict "$med" "$limit" " ms")" ;;
    today) printf '  %s' "$(verdict "$med" "$limit" " ms (today's figure)")" ;;
    ratio)
        local s sfps ratio
        read -r s _ _ sfps <<<"$(cpu_of surface "$name")"
        if [ -z "${s:-}" ] || ! awk -v f="$sfps" -v h="$held_fps" -v s="$s" 'BEGIN { exit !(f >= h && s > 0) }'; then
            printf '  no verdict: the window surface has no figure at 40 fps'
        else
            ratio=$(awk -v a="$med" -v b="$s" 'BEGIN { printf "%.2f", a / b }')
            printf '  %sx the window surface, %s' "$ratio" "$(verdict "$ratio" "$limit" x)"
        fi
        ;;
    esac
    echo
}

# screen_changes PATH: a warning for every screen change inside a window.
screen_changes() {
    lines_of "$1" changed | while read -r name line; do
        echo "$1: WARNING: the screen changed while $name was measured: $line"
    done
}

# memory_lines PATH [BOARD_LIMIT PEAK_LIMIT]: resident memory on the board
# (at the end of each board window) and the peak of the first session.
memory_lines() {
    local path=$1 med lo hi n
    read -r med lo hi n <<<"$(lines_of "$path" board_rss_kb | awk '{ print $1 / 1024 }' | median_range)"
    if [ -n "${med:-}" ]; then
        printf '%-8s %-26s %6.1f MB (%.1f-%.1f)  %s\n' "$path" "RSS on the board" "$med" "$lo" "$hi" \
            "$(if [ -n "${2:-}" ]; then verdict "$med" "$2" " MB"; else echo no target; fi)"
    fi
    read -r med _ _ n <<<"$(lines_of "$path" peak_rss_kb | awk '{ print $1 / 1024 }' | median_range)"
    if [ -n "${med:-}" ]; then
        printf '%-8s %-26s %6.1f MB (one session)  %s\n' "$path" "peak of the first session" "$med" \
            "$(if [ -n "${3:-}" ]; then verdict "$med" "$3" " MB"; else echo no target; fi)"
    fi
}

# first_line PATH [LIMIT]: start to the first present, median of its starts.
first_line() {
    local path=$1 med lo hi n
    read -r med lo hi n <<<"$(lines_of "$path" first_ms | median_range)"
    [ -n "${med:-}" ] || return 0
    printf '%-8s %-26s %6d ms (%d-%d, %d starts)  %s\n' "$path" "start to first present" "$med" \
        "$lo" "$hi" "$n" "$(if [ -n "${2:-}" ]; then verdict "$med" "$2" " ms"; else echo no target; fi)"
}

# f10_lines PATH FPS_LIMIT: F10 held 10 s, three times: every shot written
# (as many files as frames held, each time) and the frames a second.
f10_lines() {
    local path=$1 holds written med lo hi
    holds=$(lines_of "$path" f10)
    if [ -z "$holds" ]; then
        echo "$path F10 held: no run measured it"
        return
    fi
    written=$(awk '{ ok += $2 > 0 && $1 >= $2 } END { print ok == NR ? 1 : 0 }' <<<"$holds")
    printf '%-8s %-26s %s (shots/frames held)  every shot written: %s\n' "$path" "F10 held 10 s" \
        "$(awk '{ printf "%s%d/%d", (NR > 1 ? ", " : ""), $1, $2 }' <<<"$holds")" \
        "$([ "$written" = 1 ] && echo met || echo NOT met)"
    read -r med lo hi _ <<<"$(awk '{ print $3 }' <<<"$holds" | median_range)"
    printf '%-8s %-26s %6.1f fps (%.1f-%.1f)  %s\n' "$path" "F10 held 10 s" "$med" "$lo" "$hi" \
        "$(verdict "$med" "$2" " fps" at-least)"
}

# window_figures: every figure of the window runs beside its target.
window_figures() {
    echo "== real window under Xvfb, one path after another, pinned to cores $mask"
    echo "   CPU time of the whole process a presented frame: median of three 10 s windows (range)" \
        "and their lowest frame rate; game screen: level 1's board in a new player's first session"
    cpu_line surface game "game screen" ms 0.6
    cpu_line surface menu "idle main menu" ms 1.5
    cpu_line default game "game screen" ratio 1.1
    cpu_line default menu "idle main menu" ratio 1.1
    cpu_line software game "game screen" none
    cpu_line software menu "idle main menu" none
    cpu_line opengl game "game screen" today 18.06
    cpu_line opengl menu "idle main menu" today 22.32
    local path
    for path in default surface software opengl; do
        screen_changes "$path"
    done
    first_line surface 300
    for path in default software opengl; do
        first_line "$path"
    done
    memory_lines surface 45 50
    for path in default software opengl; do
        memory_lines "$path"
    done
    f10_lines surface 20
}
