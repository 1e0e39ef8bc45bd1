#!/usr/bin/env bash
# `cmake --install` to a temporary prefix gives a program that runs from any
# folder on the installed data, with its menu entry and icon in place; the
# installed tree still runs when moved elsewhere.
# usage: install_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(cd "$(mktemp -d)" && pwd -P)  # as the program sees its own folder
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; exit 1; }

for f in bin/korvanith share/korvanith/data/rooms/order.txt share/korvanith/data/sprites.json \
  share/korvanith/data/sounds.json share/korvanith/data/fonts.json share/korvanith/lang/lang_en.json \
  share/korvanith/lang/lang_ja.json share/applications/korvanith.desktop \
  share/icons/hicolor/scalable/apps/korvanith.svg share/korvanith/art/spr_davad.png \
  share/korvanith/sound/snd/snd_select.ogg share/korvanith/sound/mus/town.ogg; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
# The program is installed stripped, its debug data apart and linked by name.
if command -v readelf >/dev/null; then
  readelf -S "$prefix/bin/korvanith" | grep -q '\.debug_info' && fail "bin/korvanith still holds its debug data"
  readelf -S "$prefix/bin/korvanith" | grep -q '\.gnu_debuglink' || fail "bin/korvanith does not name its debug data"
  readelf -S "$prefix/lib/debug/bin/korvanith.debug" 2>/dev/null | grep -q '\.debug_info' ||
    fail "lib/debug/bin/korvanith.debug holds no debug data"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/korvanith.desktop" || fail "the menu entry is not valid"
fi
grep -q "^Exec=korvanith" "$prefix/share/applications/korvanith.desktop" || fail "the menu entry does not start korvanith"

# Runs the installed program headless for a few frames from an unrelated
# folder; its log names the data and art folders it read.
run_from_elsewhere() {
  local root=$1
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && "$root/bin/korvanith" --headless --frames 5 --save-dir "$work/save" --verbose) \
    >"$work/out" 2>"$work/err"
  local code=$?
  [ $code -eq 0 ] || { fail "the program installed at $root exited with $code"; cat "$work/err"; }
  grep -q "data from $root/share/korvanith, placeholder art from $root/share/korvanith/art\$" "$work/err" ||
    fail "the program installed at $root did not read $root/share/korvanith: $(grep 'data from' "$work/err")"
  grep -q "^placeholder sounds from $root/share/korvanith/sound\$" "$work/err" ||
    fail "the program installed at $root did not take its sounds from there: $(grep 'sounds from' "$work/err")"
}
run_from_elsewhere "$prefix"
version=$("$prefix/bin/korvanith" --version)
[[ $version =~ ^korvanith\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

mv "$prefix" "$work/moved"
run_from_elsewhere "$work/moved"

[ $status -ne 0 ] || echo "ok: installed and ran from another folder ($version)"
exit $status
