# The figures of ./bench from its runs' logs: sourced by ./bench, which sets
# $out (headless runs in $out/NAME), $win (window runs) and $baseline (the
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

# figure_of FILE NAME: the value of a "NAME VALUE" line of a window run.
figure_of() { awk -v n="$2" '$1 == n {print $2}' "$1" 2>/dev/null; }

# window_frames PATH NAME LABEL [LIMIT]: the CPU time a presented frame of
# the three runs' NAME part (menu: first sessions, game: resumed): the median
# of the runs' medians and its range, the median of their 95th percentiles,
# the largest frame, and the frames a second.
window_frames() {
    local path=$1 name=$2 label=$3 limit=${4:-}
    local files=() fps=() r run
    for r in 1 2 3; do
        run="$win/$path-$r"
        [ "$name" = menu ] && run="$win/$path-new-$r"
        [ -s "$run.$name" ] && files+=("$run.$name")
        fps+=("$(figure_of "$run" "${name}_fps")")
    done
    if [ ${#files[@]} -eq 0 ]; then
        printf '%-8s %-18s no run measured it\n' "$path" "$label"
        return
    fi
    local figures med p95 mx rate
    figures=$(frame_figures "${files[@]}")
    read -r med lo hi <<<"$(runs_summary 1 <<<"$figures")"
    read -r p95 _ _ <<<"$(runs_summary 2 <<<"$figures")"
    read -r _ _ mx <<<"$(runs_summary 3 <<<"$figures")"
    read -r rate _ _ <<<"$(printf '%s\n' "${fps[@]}" | grep . | runs_summary 1)"
    printf '%-8s %-18s CPU a frame: median %6.2f ms (%.2f-%.2f)  p95 %6.2f  max %6.2f  %4.1f fps' \
        "$path" "$label" "$med" "$lo" "$hi" "$p95" "$mx" "$rate"
    [ -n "$limit" ] && printf '  %s' "$(verdict "$med" "$limit" " ms")"
    echo
}

# window_rss PATH [LIMIT]: peak RSS of a new player's first session and of
# the resumed one, median of the runs (range).
window_rss() {
    local path=$1 limit=${2:-} kind label r
    for kind in new resumed; do
        label="first session"
        [ $kind = resumed ] && label="resumed (level 97)"
        local values=()
        for r in 1 2 3; do
            if [ $kind = new ]; then
                values+=("$(figure_of "$win/$path-new-$r" rss_kb)")
            else
                values+=("$(figure_of "$win/$path-$r" rss_kb)")
            fi
        done
        read -r med lo hi <<<"$(printf '%s\n' "${values[@]}" | grep . | runs_summary 1)"
        printf '%-8s peak RSS, %-18s %6.1f MB (%.1f-%.1f)' "$path" "$label" \
            "$(awk -v k="$med" 'BEGIN {print k / 1024}')" "$(awk -v k="$lo" 'BEGIN {print k / 1024}')" \
            "$(awk -v k="$hi" 'BEGIN {print k / 1024}')"
        [ -n "$limit" ] && printf '  %s' "$(verdict "$(awk -v k="$med" 'BEGIN {print k / 1024}')" "$limit" " MB")"
        echo
    done
}

# window_first PATH LIMIT: start to the first presented frame, every start
# of the path (first sessions and resumed ones).
window_first() {
    local path=$1 r values=()
    for r in 1 2 3; do
        values+=("$(figure_of "$win/$path-new-$r" first_ms)" "$(figure_of "$win/$path-$r" first_ms)")
    done
    read -r med lo hi <<<"$(printf '%s\n' "${values[@]}" | grep . | runs_summary 1)"
    printf '%-8s start to first present: median %d ms (%d-%d) of %d starts  %s\n' "$path" "$med" \
        "$lo" "$hi" "$(printf '%s\n' "${values[@]}" | grep -c .)" "$(verdict "$med" "$2" " ms")"
}

# window_f10 PATH FPS_LIMIT: F10 held 10 s: shots written per frame held
# (every frame must write one) and the frames a second while held.
window_f10() {
    local path=$1 r per=() rate=() shots frames
    for r in 1 2 3; do
        shots=$(figure_of "$win/$path-$r" f10_shots)
        frames=$(figure_of "$win/$path-$r" f10_frames)
        [ -n "$frames" ] && [ "$frames" -gt 0 ] || continue
        per+=("$(awk -v s="$shots" -v f="$frames" 'BEGIN {printf "%.3f", s / f}') $shots/$frames")
        rate+=("$(figure_of "$win/$path-$r" f10_fps)")
    done
    if [ ${#per[@]} -eq 0 ]; then
        echo "$path F10 held: no run measured it"
        return
    fi
    read -r ratio lo hi <<<"$(printf '%s\n' "${per[@]}" | runs_summary 1)"
    read -r fps flo fhi <<<"$(printf '%s\n' "${rate[@]}" | runs_summary 1)"
    printf '%-8s F10 held 10 s: %.3f shots a frame (%.3f-%.3f; %s)  %s\n' "$path" "$ratio" "$lo" \
        "$hi" "$(printf '%s ' "${per[@]}" | awk '{for (i = 2; i <= NF; i += 2) printf "%s%s", $i, i + 2 <= NF ? ", " : ""}')" \
        "$(verdict "$lo" 1.0 "" at-least)"
    printf '%-8s F10 held 10 s: %.1f frames a second (%.1f-%.1f)  %s\n' "$path" "$fps" "$flo" "$fhi" \
        "$(verdict "$fps" "$2" " fps" at-least)"
}
