#!/bin/sh
# Builds the Debian package with cpack, unpacks it into a scratch root and checks what it holds, what
# it declares, and that velkor-tool runs from there.
# usage: check_deb.sh CPACK BUILD_DIR
set -eu
cpack=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/velkor-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "debian_package: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
set -- "$work"/out/velkor_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single velkor_*.deb: $(ls "$work/out")"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = velkor ] || fail "the package is not named velkor"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
# The libraries the programs link are declared: Qt's widgets for the editor, libdeflate for the PNG
# files, the C++ runtime.
for lib in libqt6widgets6 libdeflate0 libstdc++6 libc6; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/velkor usr/bin/velkor-tool usr/share/applications/velkor.desktop \
         usr/share/icons/hicolor/scalable/apps/velkor.svg usr/share/doc/velkor/manual.txt \
         usr/share/doc/velkor/tutorial.txt; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
[ -x "$root/usr/bin/velkor" ] && [ -x "$root/usr/bin/velkor-tool" ] || fail "the programs are not executable"
# Nothing outside /usr.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"

tool=$("$root/usr/bin/velkor-tool" --version) || fail "velkor-tool --version failed in the scratch root"
[ "$tool" = "velkor-tool $version" ] || fail "velkor-tool says '$tool', the package is version $version"
echo "debian_package: ok ($(basename "$deb"))"
