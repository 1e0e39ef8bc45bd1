#!/usr/bin/env bash
# The README's example, run as it stands there from the source folder: the
# state on standard output and nothing else; the log in log.txt of the save
# folder, or on standard error with --verbose.
# usage: readme_example_test.sh PROGRAM SOURCE_DIR
set -uo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data-home"  # the default save folder, kept apart
log="$XDG_DATA_HOME/korvanith/log.txt"
cd "$source_dir" || exit 1

example=(--headless --frames 10 --data-dir tests/data --room room_test --dump -)
if ! grep -qF -- "./build/korvanith ${example[*]}" README.md; then
  echo "FAIL: the README no longer shows this example: ./build/korvanith ${example[*]}"
  exit 1
fi

status=0
"$program" "${example[@]}" >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 0 ] || { echo "FAIL: exit code $code"; status=1; }
if [ -s "$work/err" ]; then
  echo "FAIL: $(wc -l <"$work/err") lines on standard error, first:"
  head -n 5 "$work/err"
  status=1
fi
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/out" || { echo "FAIL: standard output is not the state as JSON"; status=1; }
[ -s "$log" ] || { echo "FAIL: no log at $log"; status=1; }

rm -f "$log"
"$program" "${example[@]}" --verbose >"$work/out" 2>"$work/err"
grep -q "data from tests/data" "$work/err" || { echo "FAIL: --verbose shows no log"; status=1; }
[ ! -e "$log" ] || { echo "FAIL: --verbose wrote $log as well"; status=1; }
[ $status -ne 0 ] || echo "ok: quiet, with $(wc -l <"$work/err") log lines under --verbose"
exit $status
