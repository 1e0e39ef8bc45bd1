#!/usr/bin/env bash
# Every test-play command the README shows, run as it is written there: each
# shell block that runs ./build/korvanith, with the printf lines before it,
# in a fresh folder that sees the source tree's tests/ as the README's
# reader does. Each must exit with 0; a pipe into grep must find its lines,
# and the forest maze must be walked to its end. (The blocks that build,
# install or run the suite are the build and the suite themselves, and the
# install has its own test.)
# usage: readme_commands_test.sh PROGRAM SOURCE_DIR
set -uo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data-home"  # the default save folder, kept apart
export HOME="$work/home"
mkdir -p "$work/run" "$HOME"
ln -s "$source_dir/tests" "$work/run/tests"

# The README's shell blocks, one command a line (continuations joined), a
# blank line after each block.
blocks=$(awk '
  /^```sh/ { inside = 1; next }
  /^```/ && inside { inside = 0; if (cmd != "") print cmd; cmd = ""; print ""; next }
  inside {
    line = $0
    if (cmd != "") { sub(/^[ \t]+/, "", line); cmd = cmd " " line } else cmd = line
    if (cmd ~ /\\$/) { sub(/\\$/, "", cmd); next }
    print cmd; cmd = ""
  }' "$source_dir/README.md")

status=0
ran=0
block=()
run_block() {
  local runs=0 line
  for line in "${block[@]}"; do [[ $line == ./build/korvanith* && $line != *"[options]"* ]] && runs=1; done
  [ $runs -eq 1 ] || return 0
  local script="" shown=""
  for line in "${block[@]}"; do
    script+="${line//.\/build\/korvanith/\"\$PROGRAM\"}"$'\n'
    shown+="  $line"$'\n'
  done
  ran=$((ran + 1))
  local out
  out=$(cd "$work/run" && PROGRAM="$program" bash -o pipefail -c "$script" 2>"$work/err")
  local code=$?
  if [ $code -ne 0 ]; then
    echo "FAIL: exit code $code of"
    printf '%s' "$shown"
    head -n 5 "$work/err"
    status=1
  elif [[ $script == *"| grep"* && -z $out ]]; then
    echo "FAIL: nothing found by"
    printf '%s' "$shown"
    status=1
  elif [[ $script == *room_forest_maze1* && $out != *'"to":"room_forest_savepoint3"'* ]]; then
    echo "FAIL: the maze is not walked to its end by"
    printf '%s' "$shown"
    echo "  last: $(printf '%s\n' "$out" | tail -n 1)"
    status=1
  fi
}

while IFS= read -r line; do
  if [ -z "$line" ]; then
    run_block
    block=()
  else
    block+=("$line")
  fi
done <<<"$blocks"
run_block

[ $ran -ge 5 ] || { echo "FAIL: only $ran commands found in the README"; status=1; }
[ $status -ne 0 ] || echo "ok: $ran README commands run as written"
exit $status
