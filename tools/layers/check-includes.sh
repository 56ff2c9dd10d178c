#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own, or SDL below the front end.
# Layers, lowest first; each may include its own and the ones below it, never one beside it:
#   engine < services < game < frontend, server < tools
# Within the game, libraries stand above others, lowest first; none includes a header of one above it:
#   game/units < game/battle < game/hud < game/scenes
# Tests mirror the whole tree and may include any layer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

rank() {
  case "$1" in
    engine) echo 0 ;;
    services) echo 1 ;;
    game) echo 2 ;;
    frontend | server) echo 3 ;;
    tools) echo 4 ;;
  esac
}

layers=(engine services game frontend server tools)
faults=0
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  own="$(rank "$layer")"
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    included="${rest#*\"}"
    included="${included%%\"*}"
    target="${included%%/*}"
    theirs="$(rank "$target")"
    [ -n "$theirs" ] || continue
    if [ "$theirs" -gt "$own" ] || { [ "$theirs" -eq "$own" ] && [ "$target" != "$layer" ]; }; then
      echo "$file:$line: $layer includes $included, from the $target layer above or beside it" >&2
      faults=$((faults + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' "$layer" || true)
done

stacked=(game/units game/battle game/hud game/scenes)
for ((low = 0; low < ${#stacked[@]}; low++)); do
  for ((high = low + 1; high < ${#stacked[@]}; high++)); do
    while IFS= read -r hit; do
      echo "$hit: ${stacked[low]} includes ${stacked[high]}, which stands above it" >&2
      faults=$((faults + 1))
    done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"${stacked[high]}/" --include='*.h' --include='*.cpp' \
      "${stacked[low]}" || true)
  done
done

for layer in engine services game server; do
  [ -d "$layer" ] || continue
  while IFS= read -r hit; do
    echo "$hit: only the front end (and the tools above it) includes SDL" >&2
    faults=$((faults + 1))
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<SDL' --include='*.h' --include='*.cpp' "$layer" || true)
done

if [ "$faults" -gt 0 ]; then
  echo "include check: $faults include(s) against the direction of the layers" >&2
  exit 1
fi
echo "include check: every include follows the layers"
