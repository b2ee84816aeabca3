# Shared by ./run, ./test, ./bench and ./fuzz: make sure the Debian packages are there, then build.
# Sourced, not run.

velkor_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# velkor_need PACKAGE... : installs the missing Debian packages (as root), or prints the exact
# apt-get line and stops.
velkor_need() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null \
      || { echo "apt-get failed" >&2; exit 1; }
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

velkor_base_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgraphviz-dev pkgconf libdeflate-dev)

# velkor_build DIR [cmake options...] : configures (once) and builds DIR with two jobs.
velkor_build() {
  local dir="$1"; shift
  if [ ! -f "$velkor_root/$dir/build.ninja" ]; then
    cmake -S "$velkor_root" -B "$velkor_root/$dir" -G Ninja "$@" >/dev/null || exit 1
  fi
  cmake --build "$velkor_root/$dir" -j2 || exit 1
}
