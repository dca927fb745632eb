#!/usr/bin/env bash
# Sets a Debian 12 machine up for Quaffix, builds it, then starts it or runs the tests.
#   bash tools/quaffix-setup.sh run    install what is missing, build, start the program
#   bash tools/quaffix-setup.sh test   install what is missing, build, run every test
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QFX_BUILD_DIR:-$here/build}

packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libqt6svg6-dev
          qt6-qpa-plugins libgl-dev libsqlite3-dev sqlite3 python3 fonts-liberation xvfb xauth
          poppler-utils clang libclang-rt-14-dev e2fsprogs cups printer-driver-cups-pdf
          desktop-file-utils appstream shared-mime-info)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QFX_CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"

case "$mode" in
  run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: starting Quaffix on a virtual X display (xvfb-run)."
      exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/quaffix"
    fi
    exec "$build/bin/quaffix"
    ;;
  test)
    cd "$build"
    exec ctest --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
