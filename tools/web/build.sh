#!/usr/bin/env bash
# Builds the browser build into build/web: the libraries from Debian's sources (third_party/web), the game and the
# simulator with Emscripten, and the page in build/web/www (the files a web server serves, each also gzipped).
#   tools/web/build.sh          (./valdrenn web installs what it needs first)
# The project's code is compiled by Debian's Emscripten 3.1.6 with Debian's clang 15: clang 14, which Debian pairs it
# with, keeps the landing pad of WebAssembly's exceptions in memory shared by all threads while the libraries keep it
# per thread, so with threads no catch ever matched. Emscripten's own libraries that catch exceptions are rebuilt by
# clang 15 in a cache of the build's own (build/web-deps/emscripten-cache); the rest are Debian's, linked in place.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ "${1:-}" = --help ]; then sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0; fi
deps="$root/build/web-deps" out="$root/build/web"
jobs="$(nproc 2>/dev/null || echo 2)"
log() { echo "web: $*" >&2; }

export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript tools need acorn, which Debian keeps there

# The libraries are C, compiled by clang 14 with Debian's Emscripten as it is: clang 15 names a main with arguments
# __main_argc_argv, so their configuration checks would link nothing and find every function there.
mkdir -p "$deps"
"$root/third_party/web/build-libraries.sh" "$deps"

export EM_CLANG_ADD_VERSION=15 EM_LLVM_ADD_VERSION=15 EM_CACHE="$deps/emscripten-cache" EM_FROZEN_CACHE=
debian_cache="$(env -u EM_CACHE -u EM_FROZEN_CACHE -u EM_CLANG_ADD_VERSION -u EM_LLVM_ADD_VERSION em-config CACHE)"
libs="$EM_CACHE/sysroot/lib/wasm32-emscripten"
if [ ! -f "$EM_CACHE/.ready" ]; then
  log "preparing Emscripten's libraries for clang 15"
  rm -rf "$EM_CACHE" && mkdir -p "$EM_CACHE"
  emcc --check >"$deps/emscripten-check.log" 2>&1  # a cache whose compiler changed is cleared: before filling it
  mkdir -p "$libs"
  for lib in "$debian_cache"/sysroot/lib/wasm32-emscripten/*; do ln -s "$lib" "$libs/"; done
  rm "$libs"/libc++abi-mt-except.a "$libs"/libunwind-mt-except.a
  "$(dirname "$(readlink -f "$(command -v emcc)")")/embuilder.py" build libc++abi-mt-except libunwind-mt-except \
    >"$deps/embuilder.log" 2>&1 || { tail -20 "$deps/embuilder.log" >&2; exit 1; }
  touch "$EM_CACHE/.ready"
fi


# The fonts cut down to the scripts a player's name may be written in and the signs the game draws.
fonts="$deps/fonts"
if [ ! -f "$fonts/.done" ]; then
  log "making the font subsets"
  mkdir -p "$fonts"
  ranges="U+0020-024F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2500-25FF,U+2600-26FF,U+2700-27BF,U+FFFD"
  for font in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$font.ttf" --unicodes="$ranges" --output-file="$fonts/$font.ttf" \
      --layout-features='*' --no-hinting
  done
  touch "$fonts/.done"
fi

if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVALDRENN_WEB_PREFIX="$deps/prefix" \
    -DVALDRENN_WEB_FONT_DIR="$fonts" >"$out.configure.log" 2>&1 || { tail -30 "$out.configure.log" >&2; exit 1; }
fi
cmake --build "$out" --parallel "$jobs" --target valdrenn-game valdrenn-sim valdrenn-crowd >"$out/build.log" 2>&1 ||
  { grep -vE '^\[[0-9]+/[0-9]+\] ' "$out/build.log" >&2; exit 1; }

# The page: its own files and the game's, and the measuring page (crowd.html: tools/web/CrowdedFight.cpp), each also
# gzipped for a server that sends them compressed.
www="$out/www"
rm -rf "$www" && mkdir -p "$www"
cp "$root/frontend/web/shell/index.html" "$www/"
sed 's/valdrenn-game/valdrenn-crowd/g' "$root/frontend/web/shell/index.html" >"$www/crowd.html"
sizes=""
for program in frontend/valdrenn-game tools/web/valdrenn-crowd; do
  cp "$out/$program".{js,wasm,data,worker.js} "$www/"
  for part in wasm data; do
    sizes+="${sizes:+, }\"$(basename "$program").$part\": $(stat -c %s "$www/$(basename "$program").$part")"
  done
done
echo "{$sizes}" >"$www/files.json"
for file in "$www"/*; do gzip -9 -k -n "$file"; done
game="$(du -cb "$www"/index.html.gz "$www"/valdrenn-game.*.gz | tail -1 | cut -f1)"
log "the page is in $www ($((game / 1024)) KiB gzipped); ./valdrenn web serve serves it"
