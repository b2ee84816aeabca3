#!/bin/sh
# Installs the build into a fresh prefix and checks what a desktop expects there, then uninstalls
# the way the README says and checks that nothing is left.
# usage: check_install.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/velkor-install-XXXXXX")
manifest=$(mktemp "${TMPDIR:-/tmp}/velkor-manifest-XXXXXX")
trap 'rm -rf "$prefix" "$manifest"' EXIT
fail() { echo "install_layout: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$manifest.log" 2>&1 || { cat "$manifest.log" >&2; rm -f "$manifest.log"; fail "cmake --install failed"; }
rm -f "$manifest.log"
cp "$build/install_manifest.txt" "$manifest"

for f in bin/velkor bin/velkor-tool share/applications/velkor.desktop \
         share/icons/hicolor/scalable/apps/velkor.svg share/doc/velkor/manual.txt; do
  [ -f "$prefix/$f" ] || fail "missing $f"
  grep -qx "$prefix/$f" "$manifest" || fail "$f is not in install_manifest.txt"
done
[ -x "$prefix/bin/velkor" ] && [ -x "$prefix/bin/velkor-tool" ] || fail "the programs are not executable"

# Both run from the prefix and agree on the version; the editor's needs no display.
tool=$("$prefix/bin/velkor-tool" --version)
editor=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/velkor" --version)
[ "${tool#velkor-tool }" = "${editor#velkor }" ] || fail "versions differ: '$tool' / '$editor'"

# The desktop entry starts the installed program with the installed icon.
desktop="$prefix/share/applications/velkor.desktop"
[ "$(sed -n 1p "$desktop")" = "[Desktop Entry]" ] || fail "the desktop entry does not start with its group"
for key in Type=Application Name=Velkor "Exec=velkor %f" TryExec=velkor Icon=velkor Terminal=false; do
  grep -qx "$key" "$desktop" || fail "the desktop entry lacks $key"
done
grep -q '^Categories=.*;$' "$desktop" || fail "the desktop entry's Categories does not end with ;"
if command -v desktop-file-validate >/dev/null 2>&1; then desktop-file-validate "$desktop" || fail "desktop-file-validate"; fi
if command -v xmllint >/dev/null 2>&1; then
  xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/velkor.svg" || fail "the icon is no well-formed SVG"
fi
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/velkor.svg" || fail "the icon is no SVG"

# Uninstalling: every file the manifest lists goes, and nothing else was installed.
xargs rm -f <"$manifest"
left=$(find "$prefix" -type f | head -n 5)
[ -z "$left" ] || fail "left after uninstalling: $left"
echo "install_layout: ok"
