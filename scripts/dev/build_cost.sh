#!/usr/bin/env bash
# Prints what a build's compile jobs cost, from its own log (.ninja_log): the
# slowest compile units, then the number of compile jobs and their total time,
# split into the tests, the game, the runtime and the rest. A job that hit the
# compiler cache costs almost nothing, so measure a cold build for real
# figures (CCACHE_DISABLE=1, after `ninja -t clean`).
#   scripts/dev/build_cost.sh [BUILD_DIR] [HOW_MANY]
set -euo pipefail
build="${1:-build}"
count="${2:-25}"
log="$build/.ninja_log"
if [ ! -f "$log" ]; then
  echo "build_cost: no $log (build the folder with ninja first)" >&2
  exit 1
fi
# The log keeps every run: a line written later for the same output is the
# newer build of it, so only the newest job of each object counts.
awk -F'\t' -v count="$count" '
  /^#/ { next }
  $4 ~ /\.(o|obj|gch|pch)$/ {
    ms[$4] = $2 - $1
  }
  END {
    n = 0
    for (out in ms) {
      secs = ms[out] / 1000.0
      total += secs
      n++
      if (out ~ /^(tests|bench|fuzz)\//) part = "tests, benchmarks, fuzz targets"
      else if (out ~ /^engine\//) part = "runtime (engine)"
      else if (out ~ /CMakeFiles\/game\.dir\//) part = "game"
      else part = "other"
      parts[part] += secs
      jobs[part]++
      printf "%10.1f  %s\n", secs, out | "sort -rn | head -n " count
    }
    close("sort -rn | head -n " count)
    printf "\n%d compile jobs, %.0f s in all (job times as ninja saw them)\n", n, total
    for (part in parts) printf "%10.0f s  %4d jobs  %s\n", parts[part], jobs[part], part
  }' "$log"
