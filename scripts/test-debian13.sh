#!/usr/bin/env bash
# Builds the tests once in a fresh Debian 13 root, with the sanitizers and
# warnings as errors, and runs them there, so that a Debian 12 host proves
# the newer release (its Qt, compilers and tools) as well. The sanitized
# build runs every suite of the normal build but the package check, which
# needs a build without the sanitizers: the program alone is built that way
# for it, and the benchmarks, which the sanitized build leaves out, are
# compiled there too, so that the newer compiler sees all the code.
#
# The root is made once with debootstrap, from the Debian mirror that the
# host's apt already uses, with the packages of `install-deps.sh linux`, and
# kept as a tarball in the cache beside the Qt for Windows build (keyed by
# the mirror and install-deps.sh). Each run unpacks it afresh, copies the
# source tree in, and removes it all again, its bind mounts included.
#
#   scripts/test-debian13.sh
#   scripts/test-debian13.sh screen-reader INSTALLER HELPERS
#       only the screen-reader test of the installed Windows program
#       (tests/wine/tst_wine_accessibility.cpp), under the root's Wine: the
#       Windows stage's installer and its cross-built test programs (a
#       folder with post_keys.exe and uia_reader.exe), as the Windows stage
#       of a Debian 12 host runs it, whose Wine has no UI Automation client.
#
# It needs root, for debootstrap, mount and chroot. Environment:
#   THYRISTOR_SKIP_DEBIAN13=1        leave the stage out (it says so)
#   THYRISTOR_DEBIAN13_SANITIZED=0   the normal build and its suite instead
#   THYRISTOR_DEBIAN_MIRROR          the mirror (default: from apt's sources)
#   THYRISTOR_CACHE                  the cache (default ~/.cache/thyristor)
#   THYRISTOR_OS_RELEASE             the host's os-release (default
#                                    /etc/os-release; for the scripts' test)
# `scripts/test-debian13.sh --make-root` only makes the root's tarball when
# the cache lacks it (scripts/test.sh has it made beside the first stages).
#
# On a Debian 13 host the normal test stage already runs there, so this
# stage has nothing to add: scripts/test.sh leaves it out, asking
# `scripts/test-debian13.sh --left-out`, which prints why and exits 0 when
# the stage has nothing to do here and exits 1 when it has.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

# Why this host has no use for the stage, or nothing.
left_out_reason() {
  if [ "${THYRISTOR_SKIP_DEBIAN13:-0}" = 1 ]; then
    echo "THYRISTOR_SKIP_DEBIAN13=1"
  elif [ "$(. "${THYRISTOR_OS_RELEASE:-/etc/os-release}" && echo "${ID:-}-${VERSION_ID:-}")" = debian-13 ]; then
    echo "the host is Debian 13: the normal test stages have run the suites there"
  fi
}
reason=$(left_out_reason)
if [ "${1:-}" = --left-out ]; then
  [ -n "$reason" ] && echo "$reason"
  exit
fi

mode=suites
if [ "${1:-}" = screen-reader ]; then
  if [ $# -ne 3 ] || ! [ -f "$2" ] || ! [ -f "$3/uia_reader.exe" ] || ! [ -f "$3/post_keys.exe" ]; then
    echo "usage: $0 screen-reader INSTALLER HELPERS (a folder with post_keys.exe and uia_reader.exe)" >&2
    exit 2
  fi
  mode=screen-reader
  installer="$(realpath "$2")"
  helpers="$(realpath "$3")"
elif [ "${1:-}" = --make-root ] && [ $# -eq 1 ]; then
  mode=make-root
elif [ $# -ne 0 ]; then
  echo "usage: $0 [--left-out | --make-root | screen-reader INSTALLER HELPERS]" >&2
  exit 2
fi
if [ -n "$reason" ]; then
  echo "The Debian 13 stage has nothing to do here: $reason." >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  cat >&2 <<'EOF'
The Debian 13 stage needs root: it makes a Debian 13 root with debootstrap
and runs the tests in it with chroot. Run the tests as root
(sudo scripts/test.sh), or leave this stage out with
THYRISTOR_SKIP_DEBIAN13=1 scripts/test.sh.
EOF
  exit 1
fi
for tool in debootstrap chroot mount zstd; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

suite=trixie
cache="${THYRISTOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/thyristor}"

# The first plain Debian archive among apt's entries, in either format;
# the security archive carries no whole release.
apt_mirror() {
  {
    if [ -f /etc/apt/sources.list ]; then
      sed -nE 's/^deb +(\[[^]]*\] +)?((https?|file):[^ ]*) .*/\2/p' /etc/apt/sources.list
    fi
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      awk 'BEGIN { RS = "" } /(^|\n)Types:[^\n]*deb( |\n|$)/ && !/security/ {
             if (match($0, /(^|\n)URIs:[^\n]*/)) {
               split(substr($0, RSTART, RLENGTH), words, /[ \t\n]+/)
               for (i in words) if (words[i] ~ /^(https?|file):/) print words[i]
             }
           }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] || continue
      sed -nE 's/^deb +(\[[^]]*\] +)?((https?|file):[^ ]*) .*/\2/p' "$file"
    done
  } | grep -E '/debian/?$' | grep -v security | head -n 1
}
mirror="${THYRISTOR_DEBIAN_MIRROR:-$(apt_mirror)}"
if [ -z "$mirror" ]; then
  echo "No Debian mirror among apt's sources; set THYRISTOR_DEBIAN_MIRROR." >&2
  exit 1
fi

key="$(printf '%s\n' "$suite" "$mirror" "$(sha256sum scripts/install-deps.sh | cut -c1-64)" | sha256sum | cut -c1-12)"
tarball="$cache/debian13-root-$key.tar.zst"
mkdir -p "$cache"

# Everything mounted below the root, unmounted deepest first.
root=""
unmount_all() {
  [ -n "$root" ] || return 0
  local target
  for target in sys dev proc; do
    if mountpoint -q "$root/$target"; then
      umount -R "$root/$target" 2>/dev/null || umount -R -l "$root/$target"
    fi
  done
}
cleanup() {
  unmount_all
  if [ -n "$root" ]; then
    # Only once nothing is mounted below it.
    if ! grep -qF " $root/" /proc/self/mounts; then
      rm -rf "$root"
    else
      echo "Left $root: something is still mounted below it." >&2
    fi
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_system() {
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount --rbind /sys "$root/sys"
  mount --make-rslave "$root/sys"
}

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}

# The suites start X servers and buses of their own. The root has its own
# /tmp, so its Xvfb cannot see the host's lock files and may take a display
# number that the host's desktop or another run already has; a network
# namespace of its own keeps their abstract sockets apart, so that no test
# reaches the host's display. The suites need no network.
in_test_root() {
  unshare --net chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}

# What each part took, for the figures in the README.
phase_start=$SECONDS
phase_done() {
  echo "Debian 13: $1 in $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

# Two runs at once (two clones, say) make the root once: the second waits.
exec 9>"$cache/debian13.lock"
flock 9
if ! [ -f "$tarball" ]; then
  echo "Making the Debian 13 root from $mirror (once; kept as $tarball)"
  root="$(mktemp -d "$cache/debian13-make.XXXXXX")"
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 \
    || { tail -n 30 "$root.log" >&2; rm -f "$root.log"; exit 1; }
  rm -f "$root.log"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  install -m 0755 scripts/install-deps.sh "$root/root/install-deps.sh"
  mount_system
  { in_root /root/install-deps.sh linux && in_root /root/install-deps.sh reader; } >"$cache/debian13-install.log" 2>&1 \
    || { tail -n 30 "$cache/debian13-install.log" >&2; exit 1; }
  in_root apt-get clean
  rm -f "$root/root/install-deps.sh"
  unmount_all
  tar -C "$root" --zstd -cf "$tarball.part" .
  mv "$tarball.part" "$tarball"
  rm -f "$cache/debian13-install.log"
  for old in "$cache"/debian13-root-*.tar.zst; do
    [ "$old" = "$tarball" ] || rm -f "$old"
  done
  rm -rf "$root"
  root=""
  phase_done "made and packed the root"
fi
flock -u 9
if [ "$mode" = make-root ]; then
  exit 0
fi

root="$(mktemp -d "$cache/debian13-run.XXXXXX")"
tar -C "$root" --zstd -xf "$tarball"
mount_system

# The source as it is, without build folders or version control.
mkdir "$root/src"
tar -C "$source_dir" --exclude-vcs --exclude='./build*' --exclude='./Testing' -cf - . | tar -C "$root/src" -xf -

phase_done "unpacked the root and copied the source"

jobs=${JOBS:-$(nproc)}
echo "Debian 13: $(in_root sh -c '. /etc/os-release; echo "$PRETTY_NAME"'), Qt $(in_root dpkg-query -W -f='${Version}' qt6-base-dev)"

if [ "$mode" = screen-reader ]; then
  # Only what the one suite needs is built; the Windows programs come from
  # the host, for the root has no cross compiler.
  mkdir "$root/wine"
  cp "$installer" "$helpers/post_keys.exe" "$helpers/uia_reader.exe" "$root/wine/"
  echo "Debian 13: $(in_root wine --version)"
  in_test_root sh -c "cd /src \
    && cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHYRISTOR_WARNINGS_AS_ERRORS=ON \
         -DTHYRISTOR_BUILD_BENCHMARKS=OFF -DTHYRISTOR_WINDOWS_INSTALLER=/wine/${installer##*/} \
         -DTHYRISTOR_WINE_HELPERS=/wine -DTHYRISTOR_WINE_TEMPLATE=/src/build/wine-template >/dev/null \
    && cmake --build build --parallel $jobs --target tst_wine_accessibility \
    && tests/wine/make-prefix.sh /src/build/wine-template"
  phase_done "built the screen-reader test and made its Wine prefix"
  in_test_root ctest --test-dir /src/build --output-on-failure --parallel "$jobs" -R '^tst_wine_accessibility\.'
  phase_done "ran the screen-reader test"
  echo "Debian 13: the screen-reader test passed"
  exit 0
fi
if [ "${THYRISTOR_DEBIAN13_SANITIZED:-1}" != 0 ]; then
  echo "Debian 13: the sanitized build and its suite"
  in_test_root sh -c "cd /src && THYRISTOR_SANITIZE_CONFIGURE='-DTHYRISTOR_BUILD_BENCHMARKS=ON' scripts/test-sanitized.sh"
  phase_done "built and ran the sanitized suite"
  echo "Debian 13: the program without the sanitizers, and its package check"
  in_test_root sh -c "cd /src \
    && cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHYRISTOR_WARNINGS_AS_ERRORS=ON \
         -DTHYRISTOR_BUILD_TESTS=OFF -DTHYRISTOR_BUILD_BENCHMARKS=OFF >/dev/null \
    && cmake --build build-package --parallel $jobs \
    && tests/packaging/check-deb.sh build-package build-package/check $(sed -nE 's/^project\(thyristor VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"
  phase_done "built the program and checked its package"
else
  in_test_root sh -c "cd /src \
    && cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHYRISTOR_WARNINGS_AS_ERRORS=ON >/dev/null \
    && cmake --build build --parallel $jobs"
  phase_done "built"
  in_test_root ctest --test-dir /src/build --output-on-failure --no-tests=error --parallel "$jobs"
  phase_done "ran the suite"
fi
echo "Debian 13: passed"
