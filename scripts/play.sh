#!/usr/bin/env bash
# Installs, builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/korvanith "$@"
