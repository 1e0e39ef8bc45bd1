#!/usr/bin/env bash
# The window on virtual screens of several sizes, under a window manager:
# it takes the largest whole factor of the picture that fits the screen with
# its title bar, and stays wholly on screen, at start and after leaving full
# screen. Skipped, with a message, where no virtual display can be started.
# usage: window_size_test.sh PROGRAM
set -uo pipefail
program=$1
skip=77

for tool in Xvfb openbox xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit $skip
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# Starts Xvfb on a free display with a screen of $1 x $2, and a window
# manager on it; sets DISPLAY.
start_screen() {
  local fdfile="$work/display.$1x$2"
  Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$fdfile" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
  if [ ! -s "$fdfile" ]; then
    echo "SKIP: no virtual display could be started:"
    cat "$work/xvfb.log"
    exit $skip
  fi
  export DISPLAY=":$(head -n1 "$fdfile")"
  openbox >/dev/null 2>&1 &
  pids+=($!)
  # The manager is up once it names itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return
    sleep 0.05
  done
  echo "SKIP: the window manager did not start on the virtual display"
  exit $skip
}

# The window's inside "X Y W H" and its frame "LEFT RIGHT TOP BOTTOM".
geometry() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | awk '/"korvanith"/ {print $1; exit}')
  [ -n "$id" ] || return 1
  xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
  xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

failures=0
# check NAME SCREEN_W SCREEN_H WANT_W WANT_H [INPUT_SCRIPT]
check() {
  local name=$1 sw=$2 sh=$3 ww=$4 wh=$5 input=${6:-}
  start_screen "$sw" "$sh"
  local args=(--room room_dorhouse --frames 900 --save-dir "$work/save-$name")
  [ -n "$input" ] && args+=(--input "$input")
  "$program" "${args[@]}" >/dev/null 2>"$work/err-$name" &
  local game=$!
  pids+=($game)
  # The window is judged once it has kept one place and size for half a
  # second; with the full screen script, only once it has been full screen
  # and left it.
  local inside="" frame="" last="" steady=0 full=done x=0 y=0 w=0 h=0 left=0 right=0 top=0 bottom=0
  [ -z "$input" ] || full=waiting
  for _ in $(seq 200); do
    sleep 0.1
    { read -r inside; read -r frame; } < <(geometry) || continue
    read -r x y w h <<<"$inside"
    local whole_screen=0
    [ "$w" = "$sw" ] && [ "$h" = "$sh" ] && whole_screen=1
    if [ $full = waiting ]; then
      [ $whole_screen -eq 1 ] && full=seen
      continue
    fi
    if [ $full = seen ]; then
      [ $whole_screen -eq 1 ] && continue
      full=done
    fi
    if [ "$inside $frame" = "$last" ]; then steady=$((steady + 1)); else steady=0; last="$inside $frame"; fi
    [ $steady -ge 5 ] && break
  done
  read -r left right top bottom <<<"${frame:-0 0 0 0}"
  local ok=0
  if [ $steady -ge 5 ] && [ "$w" = "$ww" ] && [ "$h" = "$wh" ] && [ $((y - top)) -ge 0 ] && [ "$x" -ge 0 ] &&
    [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]; then
    ok=1
  fi
  kill "$game" 2>/dev/null
  if [ $ok -eq 1 ]; then
    echo "ok: $name: on $sw x $sh the window is $w x $h at ($x, $y), its title bar from y $((y - top))"
  else
    echo "FAIL: $name: on $sw x $sh wanted a $ww x $wh window wholly on screen; last seen: inside ${inside:-none}, frame (left right top bottom) ${frame:-none}, full screen: $full"
    cat "$work/err-$name"
    failures=$((failures + 1))
  fi
}

printf '5 f4 down\n6 f4 up\n30 f4 down\n31 f4 up\n' >"$work/fullscreen_and_back.txt"

check laptop 1366 768 640 480
check square 1280 1024 1280 960
check no_room_for_the_title_bar 1280 970 640 480
check wide 1920 1080 1280 960
check square_after_full_screen 1280 1024 1280 960 "$work/fullscreen_and_back.txt"
check laptop_after_full_screen 1366 768 640 480 "$work/fullscreen_and_back.txt"

[ $failures -eq 0 ] || exit 1
