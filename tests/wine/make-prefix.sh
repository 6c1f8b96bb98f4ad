#!/usr/bin/env bash
# Makes a fresh 64-bit Wine prefix, made in Russian, that draws Windows'
# frames itself.
#
#   make-prefix.sh DIRECTORY            the prefix every end-to-end test of
#                                       the Windows program copies: a user's
#                                       Windows, with Wine's own fonts
#                                       (fonts-wine) for the fonts Windows
#                                       programs ask for
#   make-prefix.sh --suites DIRECTORY   the prefix of the Qt Test suites
#                                       (suite-prefix.reg): their layout rules
#                                       want a face that scales to every
#                                       pixel size, which Windows' "MS Sans
#                                       Serif" does not, so every window font
#                                       is DejaVu Sans there, as on Linux
set -euo pipefail
kind=user
if [ "${1:-}" = --suites ]; then
  kind=suites
  shift
fi
prefix=$1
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
# Wine's own TrueType fonts (fonts-wine) where Windows keeps its fonts:
# Debian's Wine 8 does not find them in its data folder, and would stand
# whatever Linux font is installed in for Tahoma, Marlett (the caption
# buttons) and the rest. Two of them are left out:
# - its bitmap fonts: with its bitmap "MS Sans Serif" beside a TrueType one,
#   Qt takes the bitmap face's next size, 16 pixels high;
# - its TrueType "MS Sans Serif", which has no Cyrillic letters: in a Russian
#   Windows every text of the program then falls back to another face, 15
#   pixels high. Windows' own has them. DejaVu Sans, 13 pixels high at the
#   program's 11 as Windows' is, stands in for it (test-prefix.reg).
# (A font that Windows has is never replaced, so the suites' prefix has none.)
wine_fonts=/usr/share/wine/fonts
if [ "$kind" = user ]; then
  if ! [ -f "$wine_fonts/tahoma.ttf" ] || ! [ -f "$wine_fonts/marlett.ttf" ]; then
    echo "Wine's fonts are missing; run scripts/install-deps.sh windows" >&2
    exit 1
  fi
  for font in "$wine_fonts"/*.ttf; do
    [ "${font##*/}" = ms_sans_serif.ttf ] || cp "$font" "$prefix/drive_c/windows/Fonts/"
  done
fi
wine regedit /S "Z:$here/test-prefix.reg" >/dev/null 2>&1
if [ "$kind" = suites ]; then
  wine regedit /S "Z:$here/suite-prefix.reg" >/dev/null 2>&1
fi
wineserver --wait
grep -q '"Decorated"="N"' "$prefix/user.reg" || {
  echo "the settings did not reach $prefix" >&2
  exit 1
}
