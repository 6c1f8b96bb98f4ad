#!/usr/bin/env bash
# Renders the About window's title-page picture into resources/title-page.bmp,
# and the same page at twice the resolution into resources/title-page@2x.png.
# Needs the build packages and fonts-dejavu-core (scripts/install-deps.sh run).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$(mktemp -d)
trap 'rm -rf "$build_dir"' EXIT

cmake -S tools/title-page -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build_dir" "$build_dir/make_title_page" \
  /usr/share/fonts/truetype/dejavu resources/title-page.bmp resources/title-page@2x.png
