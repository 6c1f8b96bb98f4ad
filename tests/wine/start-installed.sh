#!/usr/bin/env bash
# Starts the installed Windows program from where the installer put it, in
# the test's Wine prefix (WINEPREFIX), as its only process: Wine runs it in
# this very process, so that its windows carry this process's id.
set -euo pipefail
unset QT_QPA_PLATFORM
exec wine "$WINEPREFIX/drive_c/Program Files/thyristor/thyristor.exe"
