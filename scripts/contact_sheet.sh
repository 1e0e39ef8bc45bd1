#!/usr/bin/env bash
# A contact sheet of rooms: each room is started on its own (`--room NAME`),
# run headless for a few frames, its last frame saved (`--screenshot`), and
# the pictures are laid out on one PNG under their names.
#
#   bash scripts/contact_sheet.sh OUT.png [ROOM...]
#
# Without rooms it takes every room of the room order, in order (with
# LAID_OUT=1 only the rooms whose file places the player). FRAMES (default
# 10) and COLUMNS (default 4) change the run length and the layout; BUILD
# names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  echo "usage: $0 OUT.png [ROOM...]" >&2
  exit 2
fi
out=$1
shift
build=${BUILD:-build}
frames=${FRAMES:-10}
columns=${COLUMNS:-4}

rooms=("$@")
if [ ${#rooms[@]} -eq 0 ]; then
  while read -r index name _; do
    case "$index" in ''|\#*) continue ;; esac
    if [ "${LAID_OUT:-0}" != 1 ] || grep -q '^inst obj_mainchara ' "data/rooms/$name.room" 2>/dev/null; then
      rooms+=("$name")
    fi
  done < data/rooms/order.txt
fi

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
pictures=()
for room in "${rooms[@]}"; do
  if ! "$build/korvanith" --headless --frames "$frames" --room "$room" --save-dir "$shots/save" \
      --screenshot "$shots/$room.png" > "$shots/$room.log" 2>&1; then
    echo "$room: the game stopped with an error; see below" >&2
    cat "$shots/$room.log" >&2
    continue
  fi
  pictures+=("$shots/$room.png")
done
if [ ${#pictures[@]} -eq 0 ]; then
  echo "no room could be shot" >&2
  exit 1
fi
"$build/korvanith_contact_sheet" "$out" "$columns" "${pictures[@]}"
