#!/usr/bin/env bash
# Builds the Debian package from a configured build folder with cpack and
# checks what it holds: the file name, the files, a stripped program, the
# dependencies, and that desktop-file-validate, appstreamcli and lintian
# find nothing to report.
#
#   check-deb.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build_dir=$1
work_dir=$2
version=$3

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$work_dir"
mkdir -p "$work_dir"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work_dir" >"$work_dir/cpack.log" 2>&1 || {
  cat "$work_dir/cpack.log" >&2
  echo "FAIL: cpack did not make the package" >&2
  exit 1
}

package=$work_dir/thyristor_${version}_$(dpkg --print-architecture).deb
if ! [ -f "$package" ]; then
  ls "$work_dir" >&2
  echo "FAIL: no $(basename "$package")" >&2
  exit 1
fi
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"

files=$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
# AppStream names the file after the entry's id.
metainfo=$(grep -E '^usr/share/metainfo/[^/]+\.metainfo\.xml$' <<<"$files" || true)
expected_files="usr/bin/thyristor
usr/share/applications/thyristor.desktop
usr/share/doc/thyristor/changelog.gz
usr/share/doc/thyristor/copyright
usr/share/icons/hicolor/scalable/apps/thyristor.svg
usr/share/man/man1/thyristor.1.gz
$metainfo"
if [ "$(wc -l <<<"$metainfo")" -ne 1 ] || [ -z "$metainfo" ]; then
  fail "the package holds no single AppStream entry: '$metainfo'"
elif [ "$files" != "$(sort <<<"$expected_files")" ]; then
  fail "the package holds other files than expected:"
  diff <(sort <<<"$expected_files") <(echo "$files") >&2 || true
fi

contents=$work_dir/contents
dpkg-deb -x "$package" "$contents"
sections=$(readelf -S -W "$contents/usr/bin/thyristor")
if grep -Eq '\.symtab|\.debug_' <<<"$sections"; then
  fail "usr/bin/thyristor is not stripped:"
  grep -E '\.symtab|\.debug_' <<<"$sections" >&2
fi

depends=$(dpkg-deb -f "$package" Depends)
recommends=$(dpkg-deb -f "$package" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
# The names alone, one a line, without versions or alternatives' bars.
names() {
  sed -E 's/\([^)]*\)//g; s/[,|]/\n/g' <<<"$1" | tr -d ' ' | grep -v '^$'
}
# Debian 13 renamed Qt's core library for the 64-bit time_t transition;
# either name is the same library.
for needed in libc6 'libstdc\+\+6' 'libqt6core6(t64)?' libqt6gui6 libqt6widgets6 fonts-dejavu-core qt6-translations-l10n; do
  names "$depends" | grep -Exq "$needed" || fail "Depends lacks $needed"
done
# Every name must be a real package: all of them are installed wherever the
# program is built.
for name in $(names "$depends"; names "$recommends"); do
  dpkg-query -W "$name" >/dev/null 2>&1 || fail "no Debian package '$name' is installed here"
done

report=$(desktop-file-validate "$contents/usr/share/applications/thyristor.desktop" 2>&1) \
  || fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate reports: $report"

report=$(appstreamcli validate --no-net --no-color "$contents/$metainfo" 2>&1) \
  || fail "appstreamcli validate failed: $report"
# The developer entry is AppStream 1.0's, which requires it; before 1.0
# appstreamcli knows no such tag and says so, and that alone is excused.
appstream_version=$(appstreamcli --version | sed -n 's/.*version: *//p')
if [ "${appstream_version%%.*}" = 0 ]; then
  report=$(grep -Ev '^I: [^ ]+: unknown-tag developer$' <<<"$report" || true)
fi
if grep -Eq '^[EWI]: ' <<<"$report"; then
  fail "appstreamcli validate reports: $report"
fi
id=$(basename "$metainfo" .metainfo.xml)
grep -q "<id>$id</id>" "$contents/$metainfo" || fail "the AppStream entry's id is not $id"
grep -q '<launchable type="desktop-id">thyristor.desktop</launchable>' "$contents/$metainfo" \
  || fail "the AppStream entry does not name the desktop entry"

# lintian exits with 1 for an error it reports, and with more when it could
# not look at the package at all.
lintian_status=0
report=$(lintian --no-tag-display-limit "$package" 2>&1) || lintian_status=$?
if [ "$lintian_status" -gt 1 ]; then
  fail "lintian did not run: $report"
elif grep -Eq '^[EW]: ' <<<"$report"; then
  fail "lintian reports: $report"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the package failed" >&2
  exit 1
fi
echo "the package passed every check"
