#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as the root .clang-format says, and lists them,
# or when shellcheck finds fault with a tracked shell script (the root .shellcheckrc holds what it
# is told to pass over, and why). With --fix it formats the C++ sources instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi
unformatted=()
for source in "${sources[@]}"; do
  clang-format --dry-run --Werror "$source" >/dev/null 2>&1 || unformatted+=("$source")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (scripts/check-format.sh --fix formats them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "${#sources[@]} sources formatted as .clang-format says"
# Sourced helpers are followed as the scripts name them, from the repository's root.
mapfile -t scripts < <(git ls-files '*.sh')
shellcheck --external-sources "${scripts[@]}"
echo "${#scripts[@]} shell scripts pass shellcheck"
