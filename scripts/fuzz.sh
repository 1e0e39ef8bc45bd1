#!/usr/bin/env bash
# Runs every fuzz target of a build folder (built with KORVANITH_FUZZ) for a
# fixed number of inputs from its seed corpus in fuzz/corpus/NAME/, with a
# fixed seed, so a run is the same each time. What a run finds goes to a
# temporary folder, never into the corpus; an input that made a target fail
# is kept there as crash-*, to be added to the corpus once it is mended.
#   scripts/fuzz.sh BUILD_DIR [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?build folder}"
runs="${2:-20000}"
found="$(mktemp -d)"
trap 'rm -rf "$found"' EXIT
failed=0
# A target whose every input is a whole chapter save (thousands of values
# read, written, read and written again) runs a share of the inputs, so that
# it takes about as long as the others.
share() {
  case "$1" in
    chapter_save) echo $((runs / 25 > 100 ? runs / 25 : 100)) ;;
    *) echo "$runs" ;;
  esac
}
# One target's run; its outcome goes to $found/NAME.status for the report.
fuzz_one() {
  local corpus="$1" name target n
  name="$(basename "$corpus")"
  target="$build/fuzz/${name}_fuzz"
  if [ ! -x "$target" ]; then
    echo missing >"$found/$name.status"
    return
  fi
  mkdir -p "$found/$name"
  n="$(share "$name")"
  if "$target" -runs="$n" -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$found/$name/" "$found/$name" "$corpus" >"$found/$name.log" 2>&1; then
    echo "passed $n" >"$found/$name.status"
  else
    echo failed >"$found/$name.status"
  fi
}
# The targets are independent, each fixed by its seed: they run side by side,
# as many at once as there are cores (each may take up to its 2 GB limit, so
# never more than four), and are reported in order once all have ended.
at_once="$(nproc)"
[ "$at_once" -gt 4 ] && at_once=4
corpora=(fuzz/corpus/*/)
for corpus in "${corpora[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
  fuzz_one "$corpus" &
done
wait
for corpus in "${corpora[@]}"; do
  name="$(basename "$corpus")"
  status="$(cat "$found/$name.status" 2>/dev/null || echo failed)"
  case "$status" in
    passed*) echo "fuzz: $name passed ${status#passed } inputs" ;;
    missing)
      echo "fuzz: no target for the corpus $corpus" >&2
      failed=1
      ;;
    *)
      echo "fuzz: $name FAILED; the input that failed:" >&2
      tail -n 40 "$found/$name.log" >&2
      for crash in "$found/$name"/crash-* "$found/$name"/leak-* "$found/$name"/timeout-*; do
        [ -e "$crash" ] && { echo "--- $crash (base64)"; base64 "$crash"; } >&2
      done
      failed=1
      ;;
  esac
done
exit "$failed"
