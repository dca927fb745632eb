#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets a Debian 12 machine up for Quaffix, builds it, then starts it or runs the tests.
#   bash tools/quaffix-setup.sh run       install what is missing, build, start the program
#   bash tools/quaffix-setup.sh test      install what is missing, build, run every test
#   bash tools/quaffix-setup.sh package   install what is missing, build, make the .deb
# When everything is installed already, neither apt-get nor sudo is called, so a user without
# sudo rights can build and test on a prepared machine.
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QFX_BUILD_DIR:-$here/build}

# Real package names only (dpkg-query knows nothing of virtual ones, which would look missing
# on every run). A proportional sans font beside Liberation, or the interface font is a
# monospaced one.
packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev
          qt6-qpa-plugins qt6-l10n-tools qt6-translations-l10n libgl-dev libsqlite3-dev sqlite3
          python3 fonts-liberation fonts-dejavu-core xvfb xauth poppler-utils clang
          libclang-rt-14-dev e2fsprogs cups printer-driver-cups-pdf
          desktop-file-utils appstream shared-mime-info)
# The spreadsheet test opens the CSV export in LibreOffice: only the tests need it.
case "$mode" in
  test) packages+=(libreoffice-calc-nogui) ;;
  package) packages+=(dpkg-dev file lintian) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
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
  package)
    cd "$build"
    cpack -G DEB
    for deb in "$build"/quaffix_*.deb; do
      echo "Checking $deb with lintian:"
      lintian --fail-on error,warning "$deb"
    done
    ;;
  *)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
