# Shared set-up of ./play, ./run-tests and ./run-fuzz: installs the Debian
# packages the build needs (when missing) and builds a tree. Sourced, not run.

# python3 runs tools/levels/set_goals.py and its checks.
FRIMBEL_PACKAGES=(
  g++ cmake ninja-build pkg-config python3
  libsdl2-dev libpng-dev libdeflate-dev libjpeg62-turbo-dev libvorbis-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-comfortaa
  libgtest-dev ccache
)
FRIMBEL_TEST_PACKAGES=(xvfb xauth xdotool x11-utils openbox)
# The sanitizer build (tests and fuzz targets) is made with clang and its
# libFuzzer runtime.
FRIMBEL_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

frimbel_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Every tree compiles through ccache, with its cache in build-cache/ of this
# checkout unless CCACHE_DIR names another: trees of one compiler then share
# what they compile alike (the normal tree and the plain pixel routines').
frimbel_cache() {
  export CCACHE_BASEDIR="$FRIMBEL_ROOT"
  export CCACHE_DIR="${CCACHE_DIR:-$FRIMBEL_ROOT/build-cache}"
  # The tests' precompiled headers are cached too.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  FRIMBEL_CACHE_OPTIONS=()
  command -v ccache >/dev/null &&
    FRIMBEL_CACHE_OPTIONS=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  return 0
}

# frimbel_configure DIR [cmake options...]
frimbel_configure() {
  local dir="$1"
  shift
  frimbel_cache
  cmake -S "$FRIMBEL_ROOT" -B "$FRIMBEL_ROOT/$dir" -G Ninja "${FRIMBEL_CACHE_OPTIONS[@]}" "$@" \
    >/dev/null
}

# frimbel_build DIR [cmake options...]: configures the tree and builds all of it.
frimbel_build() {
  frimbel_configure "$@"
  ninja -C "$FRIMBEL_ROOT/$1"
}

# frimbel_sanitizer_build [TARGET...]: the sanitizer tree build-asan, shared
# by ./run-tests and ./run-fuzz: clang with ASan, UBSan and libFuzzer's
# instrumentation at -O1, with line tables for the sanitizers' reports; its
# tests and its fuzz targets link the same objects, and the tests' own
# sources are compiled without optimisation (FRIMBEL_QUICK_TESTS) as in the
# normal tree. It uses the data set of the normal build (build/game) and
# builds nothing its tests and fuzz targets do not run (no data tools, no
# SDL program). (The plain C++ pixel routines, -DFRIMBEL_PLAIN_PIXELS=ON,
# pass this tree's tests too, but under the sanitizers a random-input run
# that draws every frame took over 15 minutes; ./run-tests checks them in a
# tree of their own.)
frimbel_sanitizer_build() {
  local flags="-O1 -gline-tables-only"
  frimbel_configure build-asan \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -DFRIMBEL_SANITIZE=ON -DFRIMBEL_FUZZ=ON -DFRIMBEL_TESTS=ON -DFRIMBEL_WERROR=ON \
    -DFRIMBEL_QUICK_TESTS=ON -DFRIMBEL_PLAIN_PIXELS=OFF -DFRIMBEL_DATA=OFF \
    -DFRIMBEL_GAME_DIR="$FRIMBEL_ROOT/build/game"
  ninja -C "$FRIMBEL_ROOT/build-asan" "$@"
}
