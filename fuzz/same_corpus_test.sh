#!/usr/bin/env bash
# Two fixed-count runs of one fuzz target, made as ./run-fuzz --runs makes
# them, each into a corpus folder of its own, must leave the same corpus:
# the same file names with the same bytes.
#
#   fuzz/same_corpus_test.sh TARGET_PROGRAM RUNS SEED...
#
# Each SEED is a file copied into the runs' seed folder.
set -euo pipefail
FRIMBEL_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$FRIMBEL_ROOT/fuzz/fixed_runs.sh"
[ $# -ge 3 ] || {
  echo "usage: $0 TARGET_PROGRAM RUNS SEED..." >&2
  exit 2
}
program="$1"
runs="$2"
shift 2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/seeds"
for f in "$@"; do
  [ -f "$f" ] || fail "seed $f is missing"
  cp "$f" "$work/seeds/"
done

frimbel_fuzz_env
# run_into NAME: one run, its new inputs into $work/NAME.
run_into() {
  mkdir "$work/$1"
  "${FRIMBEL_FUZZ_LAYOUT[@]}" "$program" -runs="$runs" "${FRIMBEL_FUZZ_FIXED[@]}" -timeout=10 \
    -max_len=8192 -artifact_prefix="$work/$1-" "$work/$1" "$work/seeds" >"$work/$1.log" 2>&1 ||
    fail "the run into $1 failed: $(tail -20 "$work/$1.log")"
  # A corpus left empty would compare equal whatever the runs did.
  [ -n "$(ls -A "$work/$1")" ] || fail "the run into $1 added nothing to its corpus"
}
run_into first
run_into second

diff -r "$work/first" "$work/second" >"$work/diff.txt" ||
  fail "the two runs left different corpora ($(ls "$work/first" | wc -l) and $(ls "$work/second" | wc -l) files): $(head -20 "$work/diff.txt")"
echo "same corpus of $(ls "$work/first" | wc -l) files from both runs"
