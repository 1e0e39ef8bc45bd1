#!/usr/bin/env bash
# Fails when a test's name or printed parameter is not stable: a
# parameterised case that prints the bytes of its value ("16-byte object
# <...>"), an address, a case named by its index only, or a name that
# differs between two listings. Every case must print its name (see
# tests/case_names.hpp).
# Usage: check_test_names.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

ctest --test-dir "$build" -N > "$tmp/ctest.txt"
status=0
if grep -E -- '-byte object|0x[0-9a-fA-F]{6,}' "$tmp/ctest.txt" > "$tmp/bad.txt"; then
  echo "Tests whose names hold bytes or addresses (give each case a PrintTo and a name generator):"
  cat "$tmp/bad.txt"
  status=1
fi
# A case named by its index alone has no name generator.
if grep -E 'Test +#[0-9]+: [^ ]*/[0-9]+( |$)' "$tmp/ctest.txt" > "$tmp/bad.txt"; then
  echo "Parameterised tests whose cases are named by their index (give the instantiation a name generator):"
  cat "$tmp/bad.txt"
  status=1
fi
# Two listings of every test program must agree, name for name.
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  "$program" --gtest_list_tests > "$tmp/first.txt"
  "$program" --gtest_list_tests > "$tmp/second.txt"
  if ! diff -q "$tmp/first.txt" "$tmp/second.txt" > /dev/null; then
    echo "$program: test names change between runs:"
    diff "$tmp/first.txt" "$tmp/second.txt" | head -20
    status=1
  fi
done
count="$(grep -c 'Test *#' "$tmp/ctest.txt" || true)"
if [ "$status" -eq 0 ]; then echo "test names: $count stable names"; fi
exit "$status"
