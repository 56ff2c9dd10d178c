#!/usr/bin/env bash
# Runs the include check on trees of three game libraries (core < profile < menu, as their CMake files say) with one
# include each case adds, and on their CMake files changed; each case names what the check must say.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0

# library NAME DEPS...: a folder with a CMake file and one header.
library() {
  local name="$1"
  shift
  mkdir -p "$tree/${name/_//}"
  echo "valdrenn_library($name SOURCES A.cpp # deps may span lines
  DEPS $*)" >"$tree/${name/_//}/CMakeLists.txt"
  echo '#include "engine/core/Component.h"' >"$tree/${name/_//}/A.h"
}

# expect STATUS TEXT DESCRIPTION: the check ends with STATUS, and says TEXT when it fails.
expect() {
  local said status=0
  said="$("$check" "$tree" 2>&1)" || status=$?
  if [ "$status" -ne "$1" ] || ! grep -qF -- "$2" <<<"$said"; then
    echo "FAILED: $3: status $status, said:" >&2
    echo "$said" >&2
    failures=$((failures + 1))
  fi
}

build_tree() {
  rm -rf "${tree:?}"/*
  library engine_core
  library game_core engine_core
  library game_profile game_core engine_core
  library game_menu game_profile
}

build_tree
expect 0 "every include follows the layers" "a tree whose includes follow its dependencies"

echo '#include "game/core/A.h"' >>"$tree/game/menu/A.h"
expect 0 "every include follows the layers" "an include of a library depended on through another"

build_tree
echo '#include "game/menu/A.h"' >>"$tree/game/core/A.h"
expect 1 "game/core/A.h:2: game/core includes game/menu/A.h, from game/menu, which it does not depend on" \
  "an include of a library above"

build_tree
library game_look engine_core
echo '#include "game/look/A.h"' >>"$tree/game/menu/A.h"
expect 1 "game/menu includes game/look/A.h, from game/look, which it does not depend on" \
  "an include of a library beside it"

build_tree
library game_core game_menu engine_core
expect 1 "game_core depends on itself through its dependencies" "libraries that depend on each other"

exit $((failures > 0))
