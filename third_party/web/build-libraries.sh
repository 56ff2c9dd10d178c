#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages, pinned in sources.txt beside this file:
# zlib, libpng, freetype, SDL2, SDL2_ttf and SQLite with emcmake and emcc into WORK_DIR/prefix,
# and Debian's nlohmann-json headers beside them, with Debian's Emscripten as it is installed (tools/web/build.sh runs
# it).
#   third_party/web/build-libraries.sh WORK_DIR      (the libraries go to WORK_DIR/prefix; a second run only checks)
# Each source package is fetched with apt-get source through a private apt configuration (nothing of the system's
# is changed, root is not needed), its original tarball checked against its pinned SHA-256, and unpacked with
# Debian's patches for that version. Fetched packages are kept in WORK_DIR/sources and used again.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" = --help ] || [ $# -ne 1 ]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
  [ "${1:-}" = --help ] && exit 0
  exit 2
fi
work="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$work/prefix" sources="$work/sources" build="$work/build"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$sources" "$build"
jobs="$(nproc 2>/dev/null || echo 2)"
flags="-O2 -pthread -ffp-contract=off"
log() { echo "web libraries: $*" >&2; }

# A private apt that knows Debian's source packages of this release; its lists live in WORK_DIR/apt.
apt_private() {
  local apt="$work/apt"
  if [ ! -f "$apt/apt.conf" ]; then
    local release
    release="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    cat >"$apt/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
Dir::State::status "/var/lib/dpkg/status";
APT::Sandbox::User "$(id -un)";
EOF
    APT_CONFIG="$apt/apt.conf" apt-get update -qq </dev/null >/dev/null
  fi
  APT_CONFIG="$apt/apt.conf" "$@"
}

# unpack PACKAGE UPSTREAM SHA256: the package's source tree (Debian's newest revision of that upstream version, its
# patches applied) in $build/src-PACKAGE; the tree's path on stdout.
unpack() {
  local package="$1" upstream="$2" sum="$3" tree="$build/src-$1"
  if [ -f "$tree/.unpacked" ]; then echo "$tree"; return; fi
  local orig
  orig="$(ls "$sources/${package}_${upstream}".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1 || true)"
  if [ -z "$orig" ] || ! echo "$sum  $orig" | sha256sum -c --quiet - 2>/dev/null; then
    # The newest Debian revision of the pinned upstream version ("1:1.2.13.dfsg-1+deb12u1" for "1.2.13.dfsg").
    local version
    version="$(apt_private apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' |
      awk -v upstream="$upstream-" '{ v = $0; sub(/^[0-9]+:/, "", v) } index(v, upstream) == 1' | sort -V | tail -1 || true)"
    if [ -z "$version" ]; then
      log "Debian's archive has no $package of version $upstream any more; a newer one must be checked and pinned in $here/sources.txt"
      exit 1
    fi
    log "fetching $package $version"
    (cd "$sources" && apt_private apt-get source --download-only -qq "$package=$version" </dev/null >/dev/null 2>&1) ||
      { log "apt-get source $package=$version failed"; exit 1; }
    orig="$(ls "$sources/${package}_${upstream}".orig.tar.* | grep -v '\.asc$' | head -1)"
    if ! echo "$sum  $orig" | sha256sum -c --quiet - 2>/dev/null; then
      log "$(basename "$orig") does not have the pinned SHA-256 $sum; refusing to build it"
      exit 1
    fi
  fi
  local dsc
  dsc="$(ls "$sources/${package}_"*"${upstream#*:}"-*.dsc | sort -V | tail -1)"
  rm -rf "$tree"
  dpkg-source --no-check -x "$dsc" "$tree" >/dev/null
  log "unpacked $(basename "$dsc" .dsc)"
  touch "$tree/.unpacked"
  echo "$tree"
}

# cmake_lib NAME SOURCE [CMAKE ARGS...]: configure, build and install one CMake project into the prefix.
cmake_lib() {
  local name="$1" dir="$2"; shift 2
  [ -f "$build/$name.done" ] && return 0
  log "building $name"
  emcmake cmake -S "$dir" -B "$build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "-DCMAKE_C_FLAGS=$flags" -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$build/$name.log" 2>&1 || { tail -30 "$build/$name.log" >&2; exit 1; }
  { cmake --build "$build/$name" --parallel "$jobs" && cmake --install "$build/$name"; } >>"$build/$name.log" 2>&1 ||
    { tail -30 "$build/$name.log" >&2; exit 1; }
  touch "$build/$name.done"
}

# A pkg-config file for a library whose own build writes none: pc NAME VERSION REQUIRES LIBS CFLAGS.
pc() {
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\nName: %s\nDescription: %s\nVersion: %s\nRequires: %s\nLibs: -L${libdir} %s\nCflags: %s\n' \
    "$prefix" "$1" "$1" "$2" "$3" "$4" "$5" >"$prefix/lib/pkgconfig/$1.pc"
}

declare -A tree
while read -r package upstream sum; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  tree[$package]="$(unpack "$package" "$upstream" "$sum")"
done <"$here/sources.txt"

# SDL2's configuration alone takes minutes (hundreds of checks, each a compile and link): it goes on beside the rest.
cmake_lib sdl2 "${tree[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON &
sdl2=$!

# zlib: Debian's tree leaves out the files its CMake build wants for Windows; its dozen sources are compiled directly.
if [ ! -f "$prefix/lib/libz.a" ]; then
  log "building zlib"
  z="${tree[zlib]}" out="$build/zlib"
  mkdir -p "$out"
  cp "$z/zconf.h" "$out/zconf.h"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    # shellcheck disable=SC2086
    emcc $flags -w -DHAVE_UNISTD_H -I"$out" -c "$z/$f.c" -o "$out/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$z/zlib.h" "$out/zconf.h" "$prefix/include/"
  pc zlib 1.2.13 "" "-lz" '-I${includedir}'
fi
cmake_lib png "${tree[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# freetype takes the zlib above, not its own copy (two would clash at link time).
cmake_lib freetype "${tree[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
wait $sdl2 || exit 1
cmake_lib sdl2_ttf "${tree[libsdl2-ttf]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# The front end asks pkg-config for SDL2_ttf, whose CMake build writes no .pc file.
pc SDL2_ttf 2.20.1 "sdl2 freetype2" "-lSDL2_ttf" '-I${includedir}/SDL2'

# SQLite: the amalgamation, made from Debian's source tree (its tool needs tclsh), compiled as the library. The browser
# has one process and file locks that lock nothing, so every connection keeps its database locked for itself
# (exclusive locking): the write-ahead log's index then lives in the connection's memory, not in a shared -shm file.
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  log "building SQLite"
  mkdir -p "$build/sqlite"
  (cd "$build/sqlite" && "${tree[sqlite3]}/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { log "the SQLite amalgamation was not made (see $build/sqlite)"; exit 1; }
  # shellcheck disable=SC2086
  emcc $flags -w -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$build/sqlite/sqlite3.c" -o "$build/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite/sqlite3.o"
  cp "$build/sqlite/sqlite3.h" "$prefix/include/"
fi
# nlohmann-json is headers only: Debian's (nlohmann-json3-dev) with its CMake package, copied so that no other host
# header is in reach.
if [ ! -d "$prefix/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi
log "ready in $prefix"
