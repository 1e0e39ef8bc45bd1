#!/usr/bin/env bash
# Installs, builds the game and its placeholder art (not the tests or the
# benchmarks, which a player does not need), and starts it in a window.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh korvanith
exec ./build/korvanith "$@"
