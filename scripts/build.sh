#!/usr/bin/env bash
# Installs what is missing, then configures and builds in build/: everything,
# or only the targets given (scripts/play.sh builds the game alone).
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANITH_WERROR=ON >/dev/null
ninja -C build "$@"
