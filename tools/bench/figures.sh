# The figures of ./bench from its runs' logs: sourced by ./bench, which sets
# $out (headless runs in $out/NAME), $win (window sessions: $win/NAME, see
# window_bench.sh), $mask (the cores they ran on) and $baseline (one frame
# copy, in microseconds).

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

# stats NAME FIRST LAST LABEL [median|max|copies LIMIT]: median, 95th
# percentile and largest frame CPU time of the headless run NAME's frames
# FIRST..LAST, in ms and in frame copies, the most live effects, and the
# target of one (median and max in ms, copies: the median in frame copies).
stats() {
    local log="$out/$1/frames.log"
    local line
    line=$(awk -v a="$2" -v b="$3" '$1 != "end" && $1 >= a && $1 <= b {print $2, $4}' "$log" |
        sort -n | awk -v label="$4" -v base="$baseline" '
        { t[NR] = $1; if ($2 > fx) fx = $2 }
        END {
            n = NR; med = t[int((n + 1) / 2)]; p95 = t[int(n * 0.95 + 0.999)]; mx = t[n]
            printf "%-32s median %6.2f ms (%5.1f copies)  p95 %6.2f ms (%5.1f)  max %6.2f ms  effects %4d|%.3f %.3f %.2f\n",
                label, med / 1000, med / base, p95 / 1000, p95 / base, mx / 1000, fx, med / 1000, mx / 1000, med / base
        }')
    printf '%s' "${line%|*}"
    if [ $# -ge 6 ]; then
        local values=${line#*|} v unit=" ms"
        read -r -a values <<<"$values"
        case $5 in
        median) v=${values[0]} ;;
        max) v=${values[1]} ;;
        copies) v=${values[2]} unit=" copies" ;;
        esac
        printf '  %s %s' "$5" "$(verdict "$v" "$6" "$unit")"
    fi
    echo
}

rss() { awk '$1 == "end" {printf "%.1f", $2 / 1024}' "$out/$1/frames.log"; }
first_frame() { awk '$1 == "end" {printf "%.0f", $3 / 1000}' "$out/$1/frames.log"; }

# The lowest frame rate that counts as holding the game's 40 frames a second
# (about one frame in 100 late).
held_fps=39.5

# lines_of SESSION NAME: the values of the window session's "NAME ..." lines.
lines_of() { awk -v n="$2" '$1 == n { $1 = ""; print substr($0, 2) }' "$win/$1" 2>/dev/null; }

# median_range: of the numbers on stdin "MEDIAN LOW HIGH COUNT" (empty without any).
median_range() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

# taken SESSION: the render path the session's game took, as its debug log
# names it ("surface, no GPU device", "opengl (...)"), or "?" without one.
taken() {
    local line
    line=$(lines_of "$1" path | head -n 1)
    line=${line#render path: }
    echo "${line:-?}"
}

# heading SESSION ASKED: the session's heading, named by the path it took.
heading() {
    echo "-- $(taken "$1" | cut -d' ' -f1 | tr -d ,) (asked: $2; the debug log: \"render path: $(taken "$1")\")"
}

# cpu_of SESSION NAME: "MEDIAN LOW HIGH LOWEST_FPS" of the CPU time a
# presented frame (ms) in the session's windows on NAME (menu or game).
cpu_of() {
    local figures fps
    figures=$(lines_of "$1" "$2" | awk '{ print $1 / 1000 }' | median_range)
    [ -n "$figures" ] || return 0
    fps=$(lines_of "$1" "$2" | awk '{ print $2 }' | sort -g | head -n 1)
    echo "${figures% *} $fps"
}

# copies MS: the figure in frame copies.
copies() { awk -v v="$1" -v b="$baseline" 'BEGIN { printf "%.1f", v * 1000 / b }'; }

# cpu_line SESSION NAME LABEL KIND LIMIT: one CPU figure, in ms and frame
# copies, and its verdict; KIND is copies (at most LIMIT frame copies),
# ratio:SESSION2 (at most LIMIT times SESSION2's figure of the same screen)
# or none.
cpu_line() {
    local session=$1 name=$2 label=$3 kind=$4 limit=${5:-} med lo hi fps
    read -r med lo hi fps <<<"$(cpu_of "$session" "$name")"
    if [ -z "${med:-}" ]; then
        printf '   %-38s no run measured it\n' "$label"
        return
    fi
    printf '   %-38s %6.2f ms (%.2f-%.2f) = %5.1f copies %5.1f fps' "$label" "$med" "$lo" "$hi" \
        "$(copies "$med")" "$fps"
    if ! awk -v f="$fps" -v h="$held_fps" 'BEGIN { exit !(f >= h) }'; then
        printf '  no verdict: %.1f fps\n' "$fps"
        return
    fi
    case $kind in
    none) printf '  no target' ;;
    copies) printf '  %s' "$(verdict "$(copies "$med")" "$limit" " copies")" ;;
    ratio:*)
        local other=${kind#ratio:} s sfps ratio
        read -r s _ _ sfps <<<"$(cpu_of "$other" "$name")"
        if [ -z "${s:-}" ] || ! awk -v f="$sfps" -v h="$held_fps" -v s="$s" 'BEGIN { exit !(f >= h && s > 0) }'; then
            printf '  no verdict: the %s session has no figure at 40 fps' "$other"
        else
            ratio=$(awk -v a="$med" -v b="$s" 'BEGIN { printf "%.2f", a / b }')
            printf '  %sx the %s session'"'"'s, %s' "$ratio" "$other" "$(verdict "$ratio" "$limit" x)"
        fi
        ;;
    esac
    echo
}

# screen_changes SESSION: a warning for every screen change inside a window.
screen_changes() {
    lines_of "$1" changed | while read -r name line; do
        echo "   WARNING: the screen changed while $name was measured: $line"
    done
}

# rss_of SESSION: the median resident memory on the board in MB, "MEDIAN LOW HIGH N".
rss_of() { lines_of "$1" board_rss_kb | awk '{ print $1 / 1024 }' | median_range; }

# memory_lines SESSION [BOARD_LIMIT PEAK_LIMIT SESSION2]: resident memory on
# the board (at the end of each board window) and the peak of the first
# session; with SESSION2 also whether the board's is within 5 MB of its.
memory_lines() {
    local session=$1 med lo hi n other=${4:-}
    read -r med lo hi n <<<"$(rss_of "$session")"
    if [ -n "${med:-}" ]; then
        printf '   %-38s %6.1f MB (%.1f-%.1f)  %s' "RSS on the board" "$med" "$lo" "$hi" \
            "$(if [ -n "${2:-}" ]; then verdict "$med" "$2" " MB"; else echo no target; fi)"
        if [ -n "$other" ]; then
            local o
            read -r o _ _ _ <<<"$(rss_of "$other")"
            if [ -n "${o:-}" ]; then
                printf '; %+.1f MB against the %s session'"'"'s %.1f, %s' \
                    "$(awk -v a="$med" -v b="$o" 'BEGIN { print a - b }')" "$other" "$o" \
                    "$(verdict "$(awk -v a="$med" -v b="$o" 'BEGIN { print a - b }')" 5 " MB more")"
            elif [ "$(taken "$session" | cut -d' ' -f1 | tr -d ,)" = surface ]; then
                printf '; the path is the window surface itself: within 5 MB of it: met'
            fi
        fi
        echo
    fi
    read -r med _ _ n <<<"$(lines_of "$session" peak_rss_kb | awk '{ print $1 / 1024 }' | median_range)"
    if [ -n "${med:-}" ]; then
        printf '   %-38s %6.1f MB (one session)  %s\n' "peak of the first session" "$med" \
            "$(if [ -n "${3:-}" ]; then verdict "$med" "$3" " MB"; else echo no target; fi)"
    fi
}

# first_line SESSION KIND LABEL [LIMIT]: start to the first present, median
# of the session's starts of KIND (fs or win).
first_line() {
    local session=$1 med lo hi n
    read -r med lo hi n <<<"$(lines_of "$session" "first_$2_ms" | median_range)"
    [ -n "${med:-}" ] || return 0
    printf '   %-38s %6d ms (%d-%d, %d starts)  %s\n' "$3" "$med" "$lo" "$hi" "$n" \
        "$(if [ -n "${4:-}" ]; then verdict "$med" "$4" " ms"; else echo no target; fi)"
}

# start_lines SESSION KIND LABEL LIMIT: the game's start to the first present
# and the bare SDL2 window's beside it (medians of the session's starts of
# KIND, each game start right after one bare start), and the game's own
# share of it (the game's median less the bare window's) beside LIMIT.
start_lines() {
    local session=$1 med lo hi n game
    first_line "$session" "$2" "$3"
    read -r game _ _ _ <<<"$(lines_of "$session" "first_$2_ms" | median_range)"
    read -r med lo hi n <<<"$(lines_of "$session" "bare_$2_ms" | median_range)"
    [ -n "${med:-}" ] && [ -n "${game:-}" ] || return 0
    printf '   %-38s %6d ms (%d-%d, %d starts)\n' "  a bare SDL2 window's, same display" "$med" "$lo" "$hi" "$n"
    printf '   %-38s %6d ms  %s\n' "  the game's own share" $((game - med)) "$(verdict $((game - med)) "$4" " ms")"
}

# f10_lines SESSION FPS_LIMIT: F10 held BENCH_HOLDS times: every shot written (as
# many files as frames held, each time) and the frames a second.
f10_lines() {
    local session=$1 holds written med lo hi
    holds=$(lines_of "$session" f10)
    if [ -z "$holds" ]; then
        echo "   F10 held: no run measured it"
        return
    fi
    written=$(awk '{ ok += $2 > 0 && $1 >= $2 } END { print ok == NR ? 1 : 0 }' <<<"$holds")
    printf '   %-38s %s (shots/frames held)  every shot written: %s\n' "F10 held ${BENCH_HOLD:-5} s, ${BENCH_HOLDS:-3} times" \
        "$(awk '{ printf "%s%d/%d", (NR > 1 ? ", " : ""), $1, $2 }' <<<"$holds")" \
        "$([ "$written" = 1 ] && echo met || echo NOT met)"
    read -r med lo hi _ <<<"$(awk '{ print $3 }' <<<"$holds" | median_range)"
    printf '   %-38s %6.1f fps (%.1f-%.1f)  %s\n' "F10 held, frames a second" "$med" "$lo" "$hi" \
        "$(verdict "$med" "$2" " fps" at-least)"
}

# window_figures: every figure of the window sessions beside its target.
window_figures() {
    echo "== real window under a 1920x1080 Xvfb, one session after another, pinned to cores $mask"
    echo "   CPU time of the whole process a presented frame: median of three ${BENCH_SECONDS:-5} s windows" \
        "(range), in frame copies of $baseline us, and their lowest frame rate;" \
        "the board: level 1 in a new player's first session"
    local name
    heading default "default, the game in a window"
    start_lines default fs "start to first present, full screen" 150
    start_lines default win "start to first present, window" 150
    memory_lines default 40 48 surface
    cpu_line default menu "idle main menu, window" copies 10
    cpu_line default game "level 1's board, window" copies 4
    screen_changes default
    f10_lines default 20
    heading fullscreen "default, full screen, the picture scaled to 1440x1080"
    cpu_line fullscreen menu "idle main menu, full screen" ratio:default 1.3
    cpu_line fullscreen game "level 1's board, full screen" ratio:default 1.3
    screen_changes fullscreen
    if [ -f "$win/surface" ]; then
        heading surface "the window surface set by hand, in a window"
        memory_lines surface
        cpu_line surface game "level 1's board, window" none
        screen_changes surface
    fi
    for name in software opengl; do
        [ -f "$win/$name" ] || continue
        heading "$name" "$name"
        memory_lines "$name"
        cpu_line "$name" menu "idle main menu, window" none
        cpu_line "$name" game "level 1's board, window" none
        screen_changes "$name"
    done
}
