#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (mingw-w64) from Debian's own qtbase source,
# the same Qt version the Linux build uses, and prints the prefix it is
# installed in.
#
# The result lives in a cache outside the work tree, keyed by the Qt version
# and by the configure options below, and is only built when that key has no
# finished build yet. Qt stays a set of shared DLLs, so that users can replace
# them.
#
#   scripts/build-qt-windows.sh           build when missing, print the prefix
#   scripts/build-qt-windows.sh --prefix  only print the prefix (exit 1 if unbuilt)
#
# Environment: THYRISTOR_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/thyristor)
# and JOBS (default: the number of cores).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cache="${THYRISTOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/thyristor}"
jobs="${JOBS:-$(nproc)}"

source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || true)"
qt_version="${source_version%%[+-]*}"
if [ -z "$qt_version" ]; then
  echo "qt6-base-dev is not installed; run scripts/install-deps.sh windows" >&2
  exit 1
fi

# Only what the program and its tests need: Core, Gui, Widgets, Test, the
# windows platform plugin and the windowsvista style. dynamicgl needs OpenGL
# classes that are off here; Debian's tarball drops the wintab headers that
# tablet events need. Qt 6.4 builds the DirectWrite 3 font database only
# with Direct2D, but the platform plugin wants it whenever DirectWrite 3 is
# on; GDI, the default font engine, is what the program uses.
#
# From Qt 6.8 on, the font database does not compile without Direct2D, so
# it is on there; the windowsvista style comes in the modernwindows plugin,
# beside the windows11 style, which is left out so that the controls keep
# the look the layout tests pin down.
#
# The rest of the list leaves out what nothing of ours reaches, as this
# build is most of the Windows stage on a small machine: the dialogs beyond
# the colour dialog and the message box, the widgets that no window of the
# program or of its suites makes (the graphics view among them), style
# sheets and the Fusion style, the document formats beyond HTML, the PDF
# engine, the FreeType engine (GDI draws the text), the image formats beyond
# BMP, PNG and XPM (the title page and the styles' own pixmaps), the MIME
# database, shared memory and the session manager. The input dialog and the
# table and tree views stay: the windowsvista style names them. Qt turns
# off by itself only what depends on what is off here, so a feature that
# our code needs and that went fails the cross build, not a run.
case "$qt_version" in
  6.4.*) direct2d=OFF; newer_options=() ;;
  *) direct2d=ON; newer_options=(-DFEATURE_style_windows11=OFF) ;;
esac
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  -DFEATURE_opengl=OFF
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_direct2d=$direct2d
  -DFEATURE_directwrite3=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_widgets=ON
  -DFEATURE_style_windowsvista=ON
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_freetype=OFF
  -DFEATURE_sessionmanager=OFF
  -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_pdf=OFF
  -DFEATURE_movie=OFF
  -DFEATURE_imageformat_ppm=OFF
  -DFEATURE_imageformat_xbm=OFF
  -DFEATURE_systemtrayicon=OFF
  -DFEATURE_undocommand=OFF
  -DFEATURE_mimetype=OFF
  -DFEATURE_sharedmemory=OFF
  -DFEATURE_systemsemaphore=OFF
  -DFEATURE_style_fusion=OFF
  -DFEATURE_style_stylesheet=OFF
  -DFEATURE_graphicsview=OFF
  -DFEATURE_mdiarea=OFF
  -DFEATURE_dockwidget=OFF
  -DFEATURE_toolbox=OFF
  -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF
  -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF
  -DFEATURE_keysequenceedit=OFF
  -DFEATURE_fontcombobox=OFF
  -DFEATURE_fontdialog=OFF
  -DFEATURE_filedialog=OFF
  -DFEATURE_errormessage=OFF
  -DFEATURE_progressdialog=OFF
  -DFEATURE_wizard=OFF
  -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_splashscreen=OFF
  -DFEATURE_textbrowser=OFF
  -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_columnview=OFF
  -DFEATURE_datawidgetmapper=OFF
  "${newer_options[@]}"
)

key="$(printf '%s\n' "$qt_version" "${options[@]}" "$(sha256sum "$toolchain" | cut -c1-64)" | sha256sum | cut -c1-12)"
prefix="$cache/qt-$qt_version-mingw64-$key"

if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  [ -f "$prefix/.complete" ]
  exit
fi

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

for tool in x86_64-w64-mingw32-g++-posix dpkg-source ninja; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing; run scripts/install-deps.sh windows" >&2
    exit 1
  fi
done

# A build that failed is kept for a look at its logs, and taken up again
# where it stopped by the next run.
work="$cache/build-qt-$qt_version-$key"
rm -rf "$prefix"
mkdir -p "$work"

echo "Building Qt $qt_version for Windows into $prefix with $jobs jobs" >&2
source_dir="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
if [ -z "$source_dir" ]; then
  (
    cd "$work"
    apt-get source --only-source "qt6-base=$source_version" >source.log 2>&1 \
      || { cat source.log >&2; echo "apt-get source qt6-base failed: is there a deb-src entry? (scripts/install-deps.sh adds one)" >&2; exit 1; }
  )
  source_dir="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
fi
if [ -z "$source_dir" ]; then
  echo "apt-get source qt6-base unpacked nothing" >&2
  exit 1
fi

start=$SECONDS
[ -f "$work/build/build.ninja" ] || cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${options[@]}" >"$work/configure.log" 2>&1 \
  || { tail -n 60 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 \
  || { grep -A12 -m3 '^FAILED:' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2
       echo "The whole log: $work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 \
  || { tail -n 30 "$work/install.log" >&2; exit 1; }
echo "Qt for Windows built in $((SECONDS - start)) s" >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
