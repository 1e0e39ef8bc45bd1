#!/bin/sh
# Runs one compile through the compiler cache (the launcher CMakeLists.txt
# sets). A precompiled header about to be made again is removed first: the
# cache would otherwise take the old one, lying beside the header that the
# compile names, for one that the compile reads, hash it in, and so never
# share the new one (nor the objects built on it) with another folder.
output=""
header=0
previous=""
for argument in "$@"; do
  [ "$previous" = "-o" ] && output="$argument"
  [ "$argument" = "c++-header" ] && header=1
  previous="$argument"
done
if [ "$header" = 1 ] && [ -n "$output" ]; then
  rm -f "$output"
fi
exec "$@"
