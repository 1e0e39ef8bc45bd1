#!/usr/bin/env bash
# Builds the whole suite and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang, in a build folder of its own
# (build-sanitize; the compiler cache shares work with earlier runs), runs
# the suite, then every fuzz target for a fixed number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
# Clang 19 reports the deprecated get_temporary_buffer that libstdc++ 12
# uses inside std::stable_sort; the GCC build still checks deprecations.
# The sanitizers need no full optimisation and their reports only file and
# line: -O1 with line tables compiles in about a fifth less time than -O2 -g.
cmake -S . -B build-sanitize -G Ninja -DKORVANITH_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-19 -DKORVANITH_SANITIZE=ON -DKORVANITH_FUZZ=ON -DKORVANITH_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-Wno-deprecated-declarations \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
ninja -C build-sanitize -j "$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The virtual-display tests load the system's GL driver, which leaks as it
# unloads; they run with the leak check off. The kill test is left to the
# plain build: it counts on a save being cut midway, which the slower
# sanitized program makes a matter of luck.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E 'VirtualDisplay|SaveKill'
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -R 'VirtualDisplay'
bash scripts/fuzz.sh build-sanitize 50000
