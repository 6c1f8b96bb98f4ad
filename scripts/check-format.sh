#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says,
# with clang-format 19 (on Debian 12 and 13 alike, so that both give the same
# answer), and also with the system's own clang-format where that is another
# version (14 on Debian 12), so that an editor's formatter changes nothing. Changes nothing; prints each place that differs and exits 1 when
# any file would change.
#
#   scripts/check-format.sh
#
# To lay out a file: clang-format-19 -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh format
formatters=(clang-format-19)
if command -v clang-format >/dev/null \
  && [ "$(clang-format --version)" != "$(clang-format-19 --version)" ]; then
  formatters+=(clang-format)
fi

# The tracked files in a git checkout; in an unpacked archive, every C++
# file outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi

status=0
for formatter in "${formatters[@]}"; do
  unformatted=0
  for file in "${files[@]}"; do
    if ! "$formatter" --dry-run --Werror "$file"; then
      unformatted=$((unformatted + 1))
    fi
  done
  if [ "$unformatted" -gt 0 ]; then
    echo "format: $unformatted of ${#files[@]} files differ from .clang-format ($formatter)" >&2
    status=1
  else
    echo "format: all ${#files[@]} files as .clang-format says ($formatter)"
  fi
done
exit "$status"
