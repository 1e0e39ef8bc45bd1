#!/bin/sh
# Runs one compile through the compiler cache (the launcher CMakeLists.txt
# sets; the first argument is the cache, the rest the compile). A
# precompiled header about to be made again is removed first: the cache
# would otherwise take the old one, lying beside the header that the compile
# names, for one that the compile reads, hash it in, and so never share the
# new one (nor the objects built on it) with another folder.
#
# Clang's precompiled header is made without the cache: it records the full
# path of the build folder's header it was made from, and refuses to load
# once that file is gone, so one taken from another clone's folder breaks the
# build when that clone is removed. Made here, it names this folder's own
# header; the same folder still hits the cache for the objects built on it.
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
  case "$(basename "$2")" in
    clang*) shift ;;
  esac
fi
exec "$@"
