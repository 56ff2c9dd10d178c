#!/usr/bin/env bash
# Plays the same seeded battles in several builds of the simulator and compares them second by second: each battle's
# result and its fingerprint after every second (valdrenn-sim --digest). One seed must give one battle in every build.
#   tools/sim/compare-builds.sh NAME=SIMULATOR ...   e.g. release=build/release/tools/sim/valdrenn-sim
# A SIMULATOR ending in .js is the browser build's, run under node. Every build is compared with the first; where
# one differs, the first battle and second at which it does are named and the status is 1.
set -euo pipefail

usage="usage: $0 NAME=SIMULATOR NAME=SIMULATOR ...   (at least two builds; a .js simulator runs under node)"
if [ "${1:-}" = --help ]; then
  echo "$usage"
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "$usage" >&2
  exit 2
fi

# The battles played: the autopilot at two ratings, and mirror battles with both armies at full strength.
runs=("--battles 10 --seed 1" "--battles 6 --seed 101 --rating 800" "--battles 4 --seed 201 --mirror")

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

play() {  # play NAME SIMULATOR: every run's battle lines and fingerprints, in order, into $scratch/NAME
  local name="$1" sim="$2" status=0 out="$scratch/$1.out"
  : >"$scratch/$name"
  for run in "${runs[@]}"; do
    # shellcheck disable=SC2086  # the run's words are the simulator's arguments
    if [[ "$sim" == *.js ]]; then
      (cd "$(dirname "$sim")" && node "$(basename "$sim")" $run --digest) >"$out" || status=$?
    else
      "$sim" $run --digest >"$out" || status=$?
    fi
    if [ $status -ne 0 ]; then
      echo "compare-builds: $name failed (status $status) on: valdrenn-sim $run --digest" >&2
      return 1
    fi
    # The summary's frame times are the machine's, not the battle's.
    grep '^battle ' "$out" | sed "s/^/[$run] /" >>"$scratch/$name" || true
  done
  if [ ! -s "$scratch/$name" ]; then
    echo "compare-builds: $name played no battle" >&2
    return 1
  fi
}

names=() sims=()
for build in "$@"; do
  name="${build%%=*}"
  if [ "$name" = "$build" ] || [[ ! "$name" =~ ^[A-Za-z0-9_-]+$ ]]; then
    echo "compare-builds: $build is not NAME=SIMULATOR (a name of letters, digits, - and _)" >&2
    exit 2
  fi
  if [[ " ${names[*]} " == *" $name "* ]]; then
    echo "compare-builds: two builds are named $name" >&2
    exit 2
  fi
  names+=("$name") sims+=("${build#*=}")
done
# Every build plays at once, each in a process of its own.
players=()
for i in "${!names[@]}"; do
  play "${names[$i]}" "${sims[$i]}" &
  players+=($!)
done
played=0
for player in "${players[@]}"; do wait "$player" || played=1; done
[ $played -eq 0 ] || exit 1

first="${names[0]}" status=0
for name in "${names[@]:1}"; do
  # The first line where the two differ, "[run] battle B second S DIGEST" or a battle's result, in each build; a
  # build whose lines end early has "(nothing)" there.
  differ="$(awk 'NR == FNR { line[FNR] = $0; lines = FNR; next }
                 FNR > lines || line[FNR] != $0 { print (FNR > lines ? "(nothing)" : line[FNR]); print; found = 1; exit }
                 END { if (!found && FNR < lines) { print line[FNR + 1]; print "(nothing)" } }' \
           "$scratch/$first" "$scratch/$name")"
  if [ -z "$differ" ]; then
    echo "compare-builds: $name plays every battle as $first does ($(grep -c ' second ' "$scratch/$first") seconds)"
    continue
  fi
  status=1
  mine="$(echo "$differ" | head -1)" theirs="$(echo "$differ" | tail -1)"
  if [[ "$mine $theirs" =~ (\[[^]]*\])\ battle\ ([0-9]+)\ second\ ([0-9]+) ]]; then
    echo "compare-builds: $name and $first part in ${BASH_REMATCH[1]} battle ${BASH_REMATCH[2]} at second ${BASH_REMATCH[3]}" >&2
  else
    echo "compare-builds: $name and $first end a battle differently" >&2
  fi
  printf '  %s: %s\n  %s: %s\n' "$first" "$mine" "$name" "$theirs" >&2
done
exit $status
