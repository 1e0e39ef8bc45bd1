#!/usr/bin/env bash
# Fails when a line of C++ that this branch changed is not in the style of
# .clang-format. Only the lines changed since the merge base with main are
# checked (on main itself, none), so the rest of the tree is formatted as it
# is next edited, and other branches merge as before.
# Usage: check_format.sh [--fix] [BASE]   (BASE: the merge base of HEAD and main)
#   --fix formats those lines in place.
set -euo pipefail
cd "$(dirname "$0")/../.."
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
if [ -n "${1:-}" ]; then
  base="$1"
else
  ref=main
  git rev-parse --verify -q "$ref" > /dev/null || ref=origin/main
  base="$(git merge-base HEAD "$ref" 2> /dev/null || git rev-parse HEAD)"
fi

# The changed lines of a file since $base (the working tree included), as
# clang-format's --lines=FIRST:LAST options.
changed_lines() {
  git diff -U0 "$base" -- "$1" | sed -n 's/^@@ -[0-9,]* +\([0-9]*\)\(,\([0-9]*\)\)\{0,1\} @@.*/\1 \3/p' |
    while read -r first count; do
      count="${count:-1}"
      [ "$count" -eq 0 ] && continue
      echo "--lines=$first:$((first + count - 1))"
    done
}

mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.hpp' '*.h')
mapfile -t -O "${#files[@]}" files < <(git ls-files --others --exclude-standard -- '*.cpp' '*.hpp' '*.h')
status=0
checked=0
for file in "${files[@]}"; do
  if git ls-files --error-unmatch -- "$file" > /dev/null 2>&1 && git cat-file -e "$base:$file" 2> /dev/null; then
    mapfile -t lines < <(changed_lines "$file")
    [ "${#lines[@]}" -eq 0 ] && continue
  else
    lines=()  # a new file: all of it
  fi
  checked=$((checked + 1))
  if [ "$fix" -eq 1 ]; then
    clang-format -i "${lines[@]}" "$file"
  elif ! clang-format --dry-run --Werror "${lines[@]}" "$file"; then
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "format: the lines above are not in the style of .clang-format; scripts/dev/check_format.sh --fix formats them"
  exit 1
fi
echo "format: the changed lines of $checked C++ files since $(git rev-parse --short "$base") are in style"
