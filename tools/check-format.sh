#!/usr/bin/env bash
# Whether every C++ file of the repository is laid out as .clang-format says: prints the
# files that are not and fails; silent when all are. With --fix, rewrites them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$format" ]; then
    echo "check-format: clang-format is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$format" -i --style=file
    exit 0
fi
unformatted=()
for file in "${files[@]}"; do
    "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    printf 'check-format: not as .clang-format lays it out: %s\n' "${unformatted[@]}" >&2
    echo "check-format: ${#unformatted[@]} file(s); tools/check-format.sh --fix rewrites them" >&2
    exit 1
fi
