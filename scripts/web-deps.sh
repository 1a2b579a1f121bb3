#!/usr/bin/env bash
# Builds every library the browser build links, from Debian's source packages, as static
# WebAssembly libraries into a prefix that is kept between builds (TORVIK_WEB_PREFIX, by default
# ~/.cache/torvik-web, outside the source tree). Each library is built once: a stamp named after
# its version marks it done, so running this again costs a few seconds. Writes
# $PREFIX/web-env.sh, which the web build sources for the compiler's settings.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
PREFIX=${TORVIK_WEB_PREFIX:-$HOME/.cache/torvik-web}
JOBS=${JOBS:-6}
# Three libraries build side by side, so each gets a share of the cores.
LANE_JOBS=$(((JOBS + 2) / 3))
patches=$root/web/patches
mkdir -p "$PREFIX"
PREFIX=$(cd "$PREFIX" && pwd)
EMCACHE=$PREFIX/emcache
SYSROOT=$EMCACHE/sysroot

# Source packages come through apt with a private configuration: deb-src twins of the system's own
# archive entries and their own lists folder, so the system's apt state is left as it is.
apt_dir=$PREFIX/apt
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -qq)

# name  source-package  version  orig-tarball
libraries=(
  "zlib zlib 1:1.2.13.dfsg-1 zlib_1.2.13.dfsg.orig.tar.bz2"
  "libpng libpng1.6 1.6.39-2+deb12u5 libpng1.6_1.6.39.orig.tar.gz"
  "freetype freetype 2.12.1+dfsg-5+deb12u4 freetype_2.12.1+dfsg.orig.tar.xz"
  "pixman pixman 0.42.2-1 pixman_0.42.2.orig.tar.gz"
  "cairo cairo 1.16.0-7 cairo_1.16.0.orig.tar.xz"
  "sqlite sqlite3 3.40.1-2+deb12u2 sqlite3_3.40.1.orig.tar.xz"
  "box2d box2d 2.4.1-3 box2d_2.4.1.orig.tar.gz"
  "sdl2 libsdl2 2.26.5+dfsg-1 libsdl2_2.26.5+dfsg.orig.tar.gz"
  "sdl2_ttf libsdl2-ttf 2.20.1+dfsg-2 libsdl2-ttf_2.20.1+dfsg.orig.tar.xz"
  "sdl2_mixer libsdl2-mixer 2.6.2+dfsg-2 libsdl2-mixer_2.6.2+dfsg.orig.tar.xz"
  "sdl2_image libsdl2-image 2.6.3+dfsg-1 libsdl2-image_2.6.3+dfsg.orig.tar.gz"
)

fetch_sources() {
  local need=0 entry name pkg ver orig
  for entry in "${libraries[@]}"; do
    read -r name pkg ver orig <<<"$entry"
    [ -f "$PREFIX/src/$orig" ] || need=1
  done
  [ $need -eq 1 ] || return 0
  mkdir -p "$apt_dir"/{sources.list.d,lists/partial,cache/archives/partial}
  rm -f "$apt_dir"/sources.list.d/*
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/system.list" || true
  fi
  echo "web-deps: fetching source packages"
  apt-get "${apt_opts[@]}" update
  for entry in "${libraries[@]}"; do
    read -r name pkg ver orig <<<"$entry"
    [ -f "$PREFIX/src/$orig" ] && continue
    # Only the upstream tarball is used; a missing Debian part of the package does not matter.
    (cd "$PREFIX/src" && apt-get "${apt_opts[@]}" source --download-only "$pkg=$ver" >/dev/null 2>&1) || true
    [ -f "$PREFIX/src/$orig" ] || { echo "web-deps: could not fetch $orig" >&2; exit 1; }
  done
}

# Unpacks a library's tarball into a fresh folder and prints that folder.
unpack() {
  local name=$1 orig=$2 dir=$PREFIX/build/$1
  rm -rf "$dir" && mkdir -p "$dir"
  tar xf "$PREFIX/src/$orig" -C "$dir" --strip-components=1
  if [ -d "$patches/$name" ]; then
    local p
    for p in "$patches/$name"/*.patch; do patch -d "$dir" -p1 -s <"$p"; done
  fi
  echo "$dir"
}

cmake_lib() {
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$SYSROOT" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$dir/_build" -j "$LANE_JOBS"
  cmake --install "$dir/_build"
}

autotools_lib() {
  local dir=$1
  shift
  (cd "$dir" && emconfigure ./configure --prefix="$SYSROOT" --host=wasm32-unknown-emscripten \
    --enable-static --disable-shared "$@" && emmake make -j "$LANE_JOBS" && emmake make install)
}

build_zlib() {
  # Its CMake fails on the stripped tarball; the library is a handful of C files.
  local dir
  dir=$(unpack zlib "$1")
  cd "$dir"
  cp zconf.h.in zconf.h
  local objs=() c
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c.c" -o "$c.o"
    objs+=("$c.o")
  done
  emar rcs libz.a "${objs[@]}"
  install -D -m644 libz.a "$SYSROOT/lib/libz.a"
  install -m644 zlib.h zconf.h "$SYSROOT/include/"
  mkdir -p "$SYSROOT/lib/pkgconfig"
  cat >"$SYSROOT/lib/pkgconfig/zlib.pc" <<EOF
prefix=$SYSROOT
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
}

build_libpng() {
  cmake_lib "$(unpack libpng "$1")" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$SYSROOT/lib/libz.a" -DZLIB_INCLUDE_DIR="$SYSROOT/include"
}

build_freetype() {
  cmake_lib "$(unpack freetype "$1")" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$SYSROOT/lib/libz.a" -DZLIB_INCLUDE_DIR="$SYSROOT/include"
}

build_pixman() {
  # No SIMD paths for wasm; the generic C paths are what runs. Only the library is built: its
  # test programs link with threads, which this build has not.
  local dir
  dir=$(unpack pixman "$1")
  cd "$dir"
  emconfigure ./configure --prefix="$SYSROOT" --host=wasm32-unknown-emscripten --enable-static \
    --disable-shared --disable-openmp --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx \
    --disable-arm-simd --disable-arm-neon --disable-arm-iwmmxt --disable-mips-dspr2 \
    --disable-gtk --disable-libpng --disable-timers
  emmake make -C pixman -j "$LANE_JOBS"
  emmake make -C pixman install
  emmake make install-pkgconfigDATA
}

build_cairo() {
  local dir
  dir=$(unpack cairo "$1")
  # cairo's own config.sub predates the wasm target name; pixman's knows it.
  cp "$PREFIX/build/pixman/config.sub" "$PREFIX/build/pixman/config.guess" "$dir/build/"
  cd "$dir"
  # The float word order test runs a program, which a cross build cannot. The game draws with
  # cairo from one thread: no locks (the browser build has no threads).
  ax_cv_c_float_words_bigendian=no CFLAGS="-O2 -DCAIRO_NO_MUTEX=1" emconfigure ./configure \
    --prefix="$SYSROOT" --host=wasm32-unknown-emscripten --enable-static --disable-shared \
    --enable-png --disable-xlib \
    --disable-xlib-xrender --disable-xcb --disable-xcb-shm --disable-qt --disable-quartz \
    --disable-win32 --disable-os2 --disable-beos --disable-drm --disable-gallium --disable-gl \
    --disable-glesv2 --disable-glesv3 --disable-cogl --disable-directfb --disable-vg \
    --disable-egl --disable-glx --disable-wgl --disable-script --disable-ft --disable-fc \
    --disable-ps --disable-pdf --disable-svg --disable-tee --disable-xml --disable-pthread \
    --disable-gobject --disable-trace --disable-interpreter --disable-symbol-lookup \
    --disable-valgrind --disable-full-testing
  # The library alone: its tests and tools need what this build leaves out.
  emmake make -C src -j "$LANE_JOBS"
  emmake make -C src install
}

build_sqlite() {
  # The single-file form is generated by the upstream makefile with the host's compiler and tclsh.
  # No write-ahead log: it needs shared memory, which the browser's file system has not; the
  # profile falls back to the rollback journal.
  local dir
  dir=$(unpack sqlite "$1")
  cd "$dir"
  mkdir -p _host && (cd _host && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -c _host/sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  install -D -m644 libsqlite3.a "$SYSROOT/lib/libsqlite3.a"
  install -m644 _host/sqlite3.h _host/sqlite3ext.h "$SYSROOT/include/"
}

build_box2d() {
  cmake_lib "$(unpack box2d "$1")" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

build_sdl2() {
  cmake_lib "$(unpack sdl2 "$1")" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_sdl2_ttf() {
  cmake_lib "$(unpack sdl2_ttf "$1")" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
}

build_sdl2_mixer() {
  # The game mixes its own sound: WAVE is the one decoder kept.
  cmake_lib "$(unpack sdl2_mixer "$1")" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_INSTALL=ON
}

build_sdl2_image() {
  cmake_lib "$(unpack sdl2_image "$1")" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_INSTALL=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF
}

# Builds one library unless its stamp says this version is in the prefix already.
build() {
  local want=$1 entry name pkg ver orig
  for entry in "${libraries[@]}"; do
    read -r name pkg ver orig <<<"$entry"
    [ "$name" = "$want" ] || continue
    local stamp="$PREFIX/stamps/$name-${ver//:/_}"
    [ -f "$stamp" ] && return 0
    echo "web-deps: building $name $ver (log: $PREFIX/logs/$name.log)"
    # A process of its own, so that the first failing command stops the library's build.
    if ! bash "$0" --one "$name" "$orig" >"$PREFIX/logs/$name.log" 2>&1; then
      echo "web-deps: $name failed; the end of its log:" >&2
      tail -30 "$PREFIX/logs/$name.log" >&2
      return 1
    fi
    touch "$stamp"
  done
}

lane() {
  local n
  for n in "$@"; do build "$n" || return 1; done
}

# One library's build, run by build() above.
if [ "${1:-}" = "--one" ]; then
  "build_$2" "$3"
  exit 0
fi

WITH_WEB=1 bash "$root/scripts/deps.sh"

mkdir -p "$PREFIX"/{src,build,stamps,logs}

# The packaged compiler cache is read-only and frozen; the build needs a writable copy of it, and
# the libraries go into that copy's sysroot, where the compiler, CMake and pkg-config all look
# without further flags.
if [ ! -f "$PREFIX/stamps/emcache" ]; then
  rm -rf "$EMCACHE"
  cp -a /usr/share/emscripten/cache "$EMCACHE"
  touch "$PREFIX/stamps/emcache"
fi
sed -e "s|^FROZEN_CACHE = .*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten \
  >"$PREFIX/emscripten.config"
printf "\nCACHE = '%s'\n" "$EMCACHE" >>"$PREFIX/emscripten.config"
cat >"$PREFIX/web-env.sh" <<EOF
# Written by scripts/web-deps.sh: the settings every emscripten command of the web build needs.
export EM_CONFIG='$PREFIX/emscripten.config'
export EM_CACHE='$EMCACHE'
# The compiler's own JavaScript tools need the packaged acorn.
export NODE_PATH=/usr/share/nodejs
# emconfigure replaces PKG_CONFIG_PATH; this one is passed through.
export EM_PKG_CONFIG_PATH='$SYSROOT/lib/pkgconfig'
export TORVIK_WEB_SYSROOT='$SYSROOT'
EOF
# shellcheck disable=SC1091
source "$PREFIX/web-env.sh"

fetch_sources
# nlohmann's JSON reader is headers only: the system package's copy serves the browser build too.
if [ ! -f "$SYSROOT/include/nlohmann/json.hpp" ]; then
  cp -r /usr/include/nlohmann "$SYSROOT/include/"
  mkdir -p "$SYSROOT/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$SYSROOT/share/cmake/"
fi

lane sdl2 &
a=$!
lane zlib libpng freetype pixman cairo &
b=$!
lane sqlite box2d &
c=$!
ok=1
for p in $a $b $c; do wait "$p" || ok=0; done
[ $ok -eq 1 ] || exit 1
lane sdl2_ttf &
a=$!
lane sdl2_mixer &
b=$!
lane sdl2_image &
c=$!
for p in $a $b $c; do wait "$p" || ok=0; done
[ $ok -eq 1 ] || exit 1
echo "web-deps: libraries ready in $SYSROOT"
