#!/usr/bin/env bash
# Fails when a C++ source of the project is not laid out as .clang-format says.
# Usage: format.sh <source root>. Prints the files to reformat (clang-format -i <file>).
set -euo pipefail
root="${1:?source root}"
cd "$root"
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null; then
    echo "clang-format is not installed" >&2
    exit 1
fi
mapfile -d '' files < <(find src server tests bench docs \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
bad=()
while IFS= read -r line; do
    bad+=("$line")
done < <(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" "$formatter" --dry-run 2>&1 \
    | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ "${#bad[@]}" -gt 0 ]; then
    echo "Not formatted (run clang-format -i on them):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
