#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and
# packaging need.
# Does nothing when all of them are already present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libxcb1-dev
  libbenchmark-dev libcairo2-dev
  fonts-dejavu-core
  xvfb xauth xdotool x11-utils x11-xserver-utils libxtst-dev openbox
  clang libclang-rt-14-dev
  qt6-wayland
  dpkg-dev desktop-file-utils appstream lintian
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix ninja-build
  wine wine64 nsis librsvg2-bin icoutils
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

# Qt for Windows is built from Debian's own source (scripts/build-qt-windows.sh),
# so apt needs a deb-src entry beside each deb entry of the archive.
source_list=/etc/apt/sources.list.d/thyristor-deb-src.sources
sources_added=false
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  entries="$(
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(\(\[[^]]*\] \)\?\(https\?\|file\):[^ ]*debian[^ ]* .*\)/deb-src \1/p' /etc/apt/sources.list
    fi
  )"
  stanzas="$(
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:[^\n]*deb/ && /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
    done
  )"
  if [ -n "$stanzas" ]; then
    printf '%s\n' "$stanzas" | "${as_root[@]}" tee "$source_list" >/dev/null
  elif [ -n "$entries" ]; then
    printf '%s\n' "$entries" | "${as_root[@]}" tee "${source_list%.sources}.list" >/dev/null
  else
    echo "No Debian archive entry to mirror as deb-src; add one by hand." >&2
    exit 1
  fi
  sources_added=true
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  if [ "$sources_added" = true ]; then
    "${as_root[@]}" apt-get update
  fi
  exit 0
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
