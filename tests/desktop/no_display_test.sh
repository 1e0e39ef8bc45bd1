#!/usr/bin/env bash
# Started where there is no display, the game says so in one line (pointing
# at --headless) and stops with an error, instead of running unseen.
# usage: no_display_test.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
  timeout 20 "$program" --save-dir "$work/save" >"$work/out" 2>"$work/err"
code=$?

status=0
if [ "$code" -ne 1 ]; then echo "FAIL: exit code $code, not 1 (124: still running after 20 s)"; status=1; fi
if [ "$(wc -l <"$work/err")" -ne 1 ]; then echo "FAIL: not one line on standard error:"; cat "$work/err"; status=1; fi
if ! grep -q -- "--headless" "$work/err"; then echo "FAIL: the message does not point at --headless"; status=1; fi
if [ -s "$work/out" ]; then echo "FAIL: standard output is not empty:"; cat "$work/out"; status=1; fi
echo "said: $(cat "$work/err")"
exit $status
