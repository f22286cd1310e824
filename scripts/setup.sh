# Shared set-up of ./play, ./run-tests and ./run-fuzz: installs the Debian
# packages the build needs (when missing) and builds a tree. Sourced, not run.

FRIMBEL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libdeflate-dev libjpeg62-turbo-dev libvorbis-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-comfortaa
  libgtest-dev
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

# frimbel_build DIR [cmake options...]
frimbel_build() {
  local dir="$1"
  shift
  cmake -S "$FRIMBEL_ROOT" -B "$FRIMBEL_ROOT/$dir" -G Ninja "$@" >/dev/null
  ninja -C "$FRIMBEL_ROOT/$dir"
}

# frimbel_sanitizer_build [TARGET...]: the sanitizer tree build-asan, shared
# by ./run-tests and ./run-fuzz: clang with ASan, UBSan and libFuzzer's
# instrumentation at -O1, with line tables for the sanitizers' reports; its
# tests and its fuzz targets link the same objects. It uses the data set of
# the normal build (build/game). (The plain C++ pixel routines,
# -DFRIMBEL_PLAIN_PIXELS=ON, pass this tree's tests too, but under the
# sanitizers a random-input run that draws every frame took over 15 minutes.)
frimbel_sanitizer_build() {
  local flags="-O1 -gline-tables-only"
  cmake -S "$FRIMBEL_ROOT" -B "$FRIMBEL_ROOT/build-asan" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -DFRIMBEL_SANITIZE=ON -DFRIMBEL_FUZZ=ON -DFRIMBEL_TESTS=ON -DFRIMBEL_WERROR=ON \
    -DFRIMBEL_PLAIN_PIXELS=OFF -DFRIMBEL_DATA=OFF -DFRIMBEL_GAME_DIR="$FRIMBEL_ROOT/build/game" \
    >/dev/null
  ninja -C "$FRIMBEL_ROOT/build-asan" "$@"
}
