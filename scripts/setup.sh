# Shared set-up of ./play and ./run-tests: installs the Debian packages the
# build needs (when missing) and builds a tree. Sourced, not run.

FRIMBEL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libdeflate-dev libjpeg62-turbo-dev libvorbis-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-comfortaa
  libgtest-dev
)
FRIMBEL_TEST_PACKAGES=(xvfb xauth xdotool x11-utils)
# The fuzz targets (./run-fuzz) build with clang and its libFuzzer runtime.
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
