#!/usr/bin/env bash
# Installs the Debian packages of one group, and of the groups it builds on:
#
#   scripts/install-deps.sh run       building the program and running it
#                                     (scripts/run.sh), also on a private
#                                     virtual display
#   scripts/install-deps.sh package   run, and making the Debian package
#   scripts/install-deps.sh [full]    everything: package, and the tests,
#                                     sanitizers, fuzzers, soak and benchmarks
#                                     (scripts/test.sh)
#
# Does nothing when all of them are already present. Uses sudo when not root.
set -euo pipefail

# The compiler, CMake, Qt with the Russian texts of its dialogs, the window
# font, the X11 and Wayland platforms, and the virtual display, key sender
# and screen grab of run.sh's path without a display.
run_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libxcb1-dev
  fonts-dejavu-core
  qt6-wayland
  xvfb xdotool
)

# cpack -G DEB finds the program's library dependencies with file and
# dpkg-shlibdeps.
package_packages=(
  dpkg-dev file
)

# The end-to-end tests and the soak (X tools, the window manager), the
# Wayland tests (weston's headless compositor), the sanitized and fuzzed
# builds (clang), the benchmarks, and the package check.
full_packages=(
  xauth x11-utils x11-xserver-utils libxtst-dev openbox
  weston
  clang libclang-rt-14-dev
  libbenchmark-dev libcairo2-dev
  desktop-file-utils appstream lintian
)

group=${1:-full}
case "$group" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  full) packages=("${run_packages[@]}" "${package_packages[@]}" "${full_packages[@]}") ;;
  *) echo "usage: $0 [run|package|full]" >&2; exit 2 ;;
esac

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
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 \
  install -y --no-install-recommends "${missing[@]}"
