#!/usr/bin/env bash
# Starts the Windows program in the test's Wine prefix (WINEPREFIX) the way
# THYRISTOR_WINE_START says:
#   menu (the default)  through the Start menu's entry, as a user would: Wine
#                       opens the shortcut and starts the program in a process
#                       of its own, and waits for it to end
#   a Unix path         that very program file, run in this process
# The program's exit code is this script's.
set -euo pipefail
unset QT_QPA_PLATFORM
start=${THYRISTOR_WINE_START:-menu}
if [ "$start" != menu ]; then
  exec wine "$start"
fi
# Where the shell keeps the Start menu depends on the prefix's language.
shortcut="$(find "$WINEPREFIX/drive_c" -path '*/Programs/thyristor/thyristor.lnk' -print -quit)"
if [ -z "$shortcut" ]; then
  echo "no Start menu entry for thyristor in $WINEPREFIX" >&2
  exit 127
fi
exec wine start /wait /unix "$shortcut"
