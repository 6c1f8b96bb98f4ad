#!/usr/bin/env bash
# Installs the Debian packages of one group, and of the groups it builds on:
#
#   scripts/install-deps.sh run       building the program and running it
#                                     (scripts/run.sh), also on a private
#                                     virtual display
#   scripts/install-deps.sh package   run, and making the Debian package
#   scripts/install-deps.sh test      package, and the normal build's tests:
#                                     the window, end-to-end, Wayland and
#                                     package tests (scripts/test.sh --quick)
#   scripts/install-deps.sh windows   package, and cross-building, packaging
#                                     and running the Windows program
#                                     (scripts/package-windows.sh)
#   scripts/install-deps.sh format    the formatter (scripts/check-format.sh)
#   scripts/install-deps.sh linux     test, and the sanitizers, fuzzers, soak
#                                     and benchmarks of the Linux build (what
#                                     the Debian 13 stage installs in its root)
#   scripts/install-deps.sh reader    test, and Wine in Russian: running the
#                                     screen-reader test of the installed
#                                     Windows program (what the Debian 13
#                                     stage adds to its root)
#   scripts/install-deps.sh [full]    everything: linux, windows, format, and
#                                     what the Debian 13 stage makes its root
#                                     with (scripts/test.sh)
#
# The names are the same on Debian 12 and Debian 13.
# Does nothing when all of them are already present. Uses sudo when not root.
# Only windows and full add an apt source: the deb-src entry that building
# Qt for Windows needs (see below).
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

# The mingw-w64 cross compilers and Ninja for Qt's own build, Wine to run
# the result, NSIS for the installer, and the tools that turn the SVG icon
# into a Windows icon. Wine's own fonts stand in for Windows' ("MS Sans
# Serif", Tahoma, and Marlett for the caption buttons); the Russian locale
# (built below from the locales package) gives Wine's dialogs their
# Russian texts. mingw-w64's uiautomationclient.h declares none of UI
# Automation's client interfaces; the screen-reader test's Windows program
# (tests/wine/uia_reader.cpp) takes them from Wine's headers (libwine-dev).
windows_packages=(
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix ninja-build
  wine wine64 nsis librsvg2-bin icoutils
  fonts-wine locales
  libwine-dev
)

# Wine, its fonts and the Russian locale, to run the installed Windows
# program for the screen-reader test: Debian 12's Wine 8 has no UI
# Automation client, so the Debian 13 stage runs that test in its root,
# under Debian 13's Wine.
reader_packages=(
  wine wine64
  fonts-wine locales
)

# The end-to-end tests and the soak (X tools, the window managers: openbox,
# and metacity for its taller title bar), the Wayland tests (weston's
# headless compositor), and the package check. The screen-reader test reads
# the program's controls through AT-SPI: its registry and bus, the Python
# bindings of Debian's python3, and dbus-run-session for a private session
# bus.
test_packages=(
  xauth x11-utils x11-xserver-utils openbox metacity
  weston
  at-spi2-core python3-pyatspi dbus-bin
  desktop-file-utils appstream lintian
)

# The formatter that scripts/check-format.sh runs, the same version on
# Debian 12 and 13.
format_packages=(
  clang-format-19
)

# The sanitized and fuzzed builds (clang), and the benchmarks with their
# peer and their X test-extension input.
checks_packages=(
  clang libclang-rt-dev
  libbenchmark-dev libcairo2-dev libxtst-dev
)

# scripts/test-debian13.sh makes a Debian 13 root and keeps it compressed.
debian13_packages=(
  debootstrap zstd
)

# Each group and the groups it builds on, in order.
group=${1:-full}
case "$group" in
  run) groups=(run) ;;
  package) groups=(run package) ;;
  test) groups=(run package test) ;;
  windows) groups=(run package windows) ;;
  format) groups=(format) ;;
  linux) groups=(run package test checks) ;;
  reader) groups=(run package test reader) ;;
  full) groups=(run package test windows format checks debian13) ;;
  *) echo "usage: $0 [run|package|test|windows|format|linux|reader|full]" >&2; exit 2 ;;
esac
packages=()
for name in "${groups[@]}"; do
  declare -n group_packages="${name}_packages"
  packages+=("${group_packages[@]}")
  unset -n group_packages
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
apt_get=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)

# Qt for Windows is built from Debian's own source (scripts/build-qt-windows.sh),
# so apt needs a deb-src entry beside each deb entry of the archive.
sources_added=false
if [[ " ${groups[*]} " == *" windows "* ]]; then
  source_list=/etc/apt/sources.list.d/thyristor-deb-src.sources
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
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  if [ "$sources_added" = true ]; then
    "${apt_get[@]}" update
  fi
else
  echo "Installing: ${missing[*]}"
  "${apt_get[@]}" update
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# The Wine tests run the Windows program in a Russian locale, which Debian
# builds from /etc/locale.gen, where it is enabled the way dpkg-reconfigure
# would enable it.
if [ "$group" = windows ] || [ "$group" = reader ] || [ "$group" = full ]; then
  if ! locale -a 2>/dev/null | grep -qx 'ru_RU\.utf8'; then
    echo "Building the locale ru_RU.UTF-8"
    if grep -qE '^# *ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
      "${as_root[@]}" sed -i -E 's/^# *(ru_RU\.UTF-8 UTF-8)/\1/' /etc/locale.gen
    elif ! grep -qE '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
      echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${as_root[@]}" locale-gen
  fi
fi
