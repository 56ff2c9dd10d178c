#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own, or SDL below the front end.
# Layers, lowest first; each may include its own and the ones below it, never one beside it:
#   engine < services < game < frontend, server < tools
# A library (a folder such as game/units, whose CMakeLists.txt makes the target game_units) includes only its own
# headers and those of the libraries it depends on, directly or through others: the DEPS of the CMake files are the
# one list of which library stands on which (game/core < game/profile < game/content < game/app < game/units <
# game/battle < game/hud < game/scenes, game/menu beside the battle, and so on); a library that depends on itself
# through others is refused.
# Tests mirror the whole tree and may include any layer.
#
# usage: check-includes.sh [TREE]   (TREE: the source tree to check, by default this repository's)
set -euo pipefail
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  sed -n '2,/^$/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
  exit 0
fi
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}"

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

# The DEPS of every library made with valdrenn_library, by target name.
declare -A deps
for list in */*/CMakeLists.txt; do
  dir="${list%/CMakeLists.txt}"
  name="${dir//\//_}"
  call="$(sed 's/#.*//' "$list" | tr '\n' ' ' | grep -oE "valdrenn_library\(${name}[[:space:]][^)]*\)" || true)"
  [ -n "$call" ] && deps[$name]="$(sed -nE 's/.*[[:space:]]DEPS[[:space:]]+([^)]*)\).*/\1/p' <<<"$call")"
done

# Fills `below` with every library NAME depends on, directly or through others.
declare -A below
collect_below() {
  below=()
  local todo=("$1") next dep
  while [ ${#todo[@]} -gt 0 ]; do
    next="${todo[-1]}"
    unset 'todo[-1]'
    for dep in ${deps[$next]:-}; do
      [ -n "${below[$dep]:-}" ] || { below[$dep]=1; todo+=("$dep"); }
    done
  done
}

for name in $(printf '%s\n' "${!deps[@]}" | sort); do
  collect_below "$name"
  if [ -n "${below[$name]:-}" ]; then
    echo "${name/_//}/CMakeLists.txt: $name depends on itself through its dependencies" >&2
    faults=$((faults + 1))
  fi
  while IFS= read -r hit; do
    included="${hit#*\"}"
    included="${included%%\"*}"
    folder="${included#*/}"
    target="${included%%/*}_${folder%%/*}"
    if [ "$target" != "$name" ] && [ -n "${deps[$target]+known}" ] && [ -z "${below[$target]:-}" ]; then
      line="${hit#*:}"
      echo "${hit%%:*}:${line%%:*}: ${name/_//} includes $included, from ${target/_//}, which it does not depend on" >&2
      faults=$((faults + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' "${name/_//}" || true)
done

for layer in engine services game server; do
  [ -d "$layer" ] || continue
  while IFS= read -r hit; do
    echo "$hit: only the front end (and the tools above it) includes SDL" >&2
    faults=$((faults + 1))
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<SDL' --include='*.h' --include='*.cpp' "$layer" || true)
done

if [ "$faults" -gt 0 ]; then
  echo "include check: $faults include(s) or dependencies against the direction of the layers" >&2
  exit 1
fi
echo "include check: every include follows the layers"
