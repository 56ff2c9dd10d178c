#!/usr/bin/env bash
# tools/sim/compare-builds.sh against stand-in simulators whose battles are known: it must pass builds that play
# alike, and name the first battle and second where one parts, or say how it failed.
set -uo pipefail
compare="$(dirname "$0")/../../../tools/sim/compare-builds.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# sim NAME LINES...: a stand-in that prints these lines for every run (and the machine's own summary line).
sim() {
  local file="$scratch/$1"; shift
  { echo '#!/usr/bin/env bash'; for line in "$@"; do echo "echo '$line'"; done; echo "echo \"2 battles: frame time \$RANDOM ms\""; } >"$file"
  chmod +x "$file"
}
# expect STATUS TEXT BUILD...: the comparison ends with STATUS and says TEXT.
expect() {
  local status="$1" text="$2"; shift 2
  local said got=0
  said="$("$compare" "$@" 2>&1)" || got=$?
  if [ "$got" -ne "$status" ] || [[ "$said" != *"$text"* ]]; then
    echo "FAILED: $* gave status $got (wanted $status) and said:"; echo "$said"; echo "(wanted: $text)"
    failures=$((failures + 1))
  fi
}

battle1=("battle 1 second 1 aaaa" "battle 1 second 2 bbbb" "battle 1: player won in 2.0 s")
sim same "${battle1[@]}" "battle 2 second 1 cccc" "battle 2: bot won in 1.0 s"
sim alike "${battle1[@]}" "battle 2 second 1 cccc" "battle 2: bot won in 1.0 s"
sim parts "${battle1[@]}" "battle 2 second 1 dddd" "battle 2: bot won in 1.0 s"
sim ends "${battle1[@]}" "battle 2 second 1 cccc" "battle 2: player won in 1.0 s"
sim short "${battle1[@]}"
printf '#!/usr/bin/env bash\nexit 3\n' >"$scratch/broken" && chmod +x "$scratch/broken"
sim longer "${battle1[@]}" "battle 2 second 1 cccc" "battle 2: bot won in 1.0 s"
sed -i '$i [[ "$*" == *--mirror* ]] \&\& echo "battle 3 second 1 eeee"' "$scratch/longer"  # in the last run only

expect 0 "b plays every battle as a does" "a=$scratch/same" "b=$scratch/alike"
expect 1 "c and a part in [--battles 10 --seed 1] battle 2 at second 1" "a=$scratch/same" "b=$scratch/alike" "c=$scratch/parts"
expect 2 "two builds are named b" "a=$scratch/same" "b=$scratch/alike" "b=$scratch/parts"
expect 1 "c and a end a battle differently" "a=$scratch/same" "c=$scratch/ends"
expect 1 "c and a part in [--battles 10 --seed 1] battle 2 at second 1" "a=$scratch/same" "c=$scratch/short"
expect 1 "d and a part in [--battles 4 --seed 201 --mirror] battle 3 at second 1
  a: (nothing)" "a=$scratch/same" "d=$scratch/longer"
expect 1 "b failed (status 3)" "a=$scratch/same" "b=$scratch/broken"
sim silent
expect 1 "a played no battle" "a=$scratch/silent" "b=$scratch/same"
expect 2 "not NAME=SIMULATOR" "a=$scratch/same" "$scratch/alike"
expect 2 "usage" "a=$scratch/same"

[ $failures -eq 0 ] && echo "compare-builds: every case passed"
exit $((failures > 0))
