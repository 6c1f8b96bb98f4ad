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
  qt6-wayland weston
  dpkg-dev desktop-file-utils appstream lintian
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
