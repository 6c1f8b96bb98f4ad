#!/usr/bin/env bash
# Makes the Wine prefix that every end-to-end test of the Windows program
# copies: a fresh 64-bit Windows, in Russian, with Wine's own fonts
# (fonts-wine) for the fonts Windows programs ask for, and Windows' frames.
#
#   make-prefix.sh DIRECTORY [EXTRA.reg]
#
# EXTRA.reg is imported as well (suite-prefix.reg, for the Qt Test suites).
set -euo pipefail
prefix=$1
extra=${2:-}
here="$(cd "$(dirname "$0")" && pwd)"

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
# No browser engine or .NET to offer for download, and no menu entries on
# the host for the Start menu's shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
# The system a user of the program has: Russian (scripts/install-deps.sh
# builds the locale), whatever the locale of the machine that tests.
export LC_ALL=ru_RU.UTF-8
rm -rf "$prefix"
wineboot --init >/dev/null 2>&1
wine regedit /S "Z:$here/test-prefix.reg" >/dev/null 2>&1
if [ -n "$extra" ]; then
  wine regedit /S "Z:$(cd "$(dirname "$extra")" && pwd)/$(basename "$extra")" >/dev/null 2>&1
fi
wineserver --wait
grep -q '"Decorated"="N"' "$prefix/user.reg" || {
  echo "the settings did not reach $prefix" >&2
  exit 1
}
