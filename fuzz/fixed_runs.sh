# Sourced by ./run-fuzz and fuzz/same_corpus_test.sh: how a run of a fuzz
# target with a fixed count is made, so that it depends on its seeds alone.
# Sourced, not run.

# The sanitizers' settings of every fuzz run.
frimbel_fuzz_env() {
  export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
  export LSAN_OPTIONS=suppressions="$FRIMBEL_ROOT/fuzz/lsan_suppressions.txt":print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}

# libFuzzer's options of a fixed-count run besides its count: a fixed seed,
# no reload of the corpus folder and no mutations from the values the
# targets compare (heap addresses among them, which differ from process to
# process).
FRIMBEL_FUZZ_FIXED=(-seed=1 -reload=0 -use_cmp=0)

# What a fixed-count run is started under: the same address layout in every
# process where the system allows it (what some targets cover follows it).
FRIMBEL_FUZZ_LAYOUT=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  FRIMBEL_FUZZ_LAYOUT=(setarch "$(uname -m)" -R)
fi
