#!/usr/bin/env bash
# Fails when a C++ line changed since REV is not laid out as .clang-format says (git clang-format's view of the
# change: only the changed lines are checked, so the check holds for a change whatever the lines around it).
#
# usage: check-format.sh [REV]   (REV: what the change is measured from; by default the commit before HEAD)
set -euo pipefail
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  sed -n '2,/^$/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
  exit 0
fi
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
base="${1:-HEAD~1}"
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  echo "format check: there is no $base to compare with; nothing checked"
  exit 0
fi
# Our own code only: third-party code keeps its authors' layout.
changes="$(git clang-format --binary clang-format-14 --diff --extensions h,cpp "$base" -- \
  engine services game frontend tools server tests 2>&1)" || true
case "$changes" in
  "" | "no modified files to format"* | "clang-format did not modify any files"*)
    echo "format check: every line changed since $base follows .clang-format"
    ;;
  *)
    printf '%s\n' "$changes" >&2
    echo "format check: the lines above, changed since $base, are not laid out as .clang-format says" \
      "(git clang-format $base lays them out)" >&2
    exit 1
    ;;
esac
