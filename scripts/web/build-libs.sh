#!/usr/bin/env bash
# Builds SDL2, SDL2_ttf, SDL2_image, SDL2_mixer and their codecs for emscripten from
# Debian's source packages (emscripten's own ports download from the web).
# Usage: build-libs.sh CACHE_DIR   -> CACHE_DIR/prefix/{include,lib}, reused when complete.
set -euo pipefail
cache=${1:?cache folder}
prefix=$cache/prefix
stamp=$prefix/.complete
[ -f "$stamp" ] && exit 0

src=$cache/src
work=$cache/build
mkdir -p "$src" "$work" "$prefix/lib" "$prefix/include"
export NODE_PATH=/usr/share/nodejs

# Source packages; the newest security versions of some may be missing from the
# archive, so the bookworm release version is the fallback.
fetch() {
  local pkg=$1 fallback=$2
  ls "$src"/"$pkg"_*.dsc >/dev/null 2>&1 && return 0
  (cd "$src" && { apt-get source --download-only -qq "$pkg" >/dev/null 2>&1 ||
                  apt-get source --download-only -qq "$pkg=$fallback"; })
}
fetch libsdl2 2.26.5+dfsg-1
fetch libsdl2-ttf 2.20.1+dfsg-2
fetch libsdl2-image 2.6.3+dfsg-1
fetch libsdl2-mixer 2.6.2+dfsg-2
fetch freetype 2.12.1+dfsg-5
fetch zlib 1:1.2.13.dfsg-1
fetch libpng1.6 1.6.39-2+deb12u5

unpack() { # pkg -> prints the unpacked folder
  local pkg=$1 dsc
  dsc=$(ls "$src"/"$pkg"_*.dsc | tail -n1)
  local dir
  dir=$(dpkg-source --no-check -x "$dsc" "$work/src-$pkg" >/dev/null 2>&1; echo "$work/src-$pkg")
  echo "$dir"
}
rm -rf "$work"/src-*
for p in libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype zlib libpng1.6; do unpack "$p" >/dev/null; done

cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
lib() { # name source-folder cmake-args...
  local name=$1 dir=$2; shift 2
  mkdir -p "$work/$name"
  if (cd "$work/$name" && emcmake cmake "${cm[@]}" "$@" "$dir" >cmake.log 2>&1 &&
      ninja -j "${LIB_JOBS:-2}" >ninja.log 2>&1 && ninja install >install.log 2>&1); then
    echo "built $name"
  else
    echo "failed: $name (logs in $work/$name)" >&2; return 1
  fi
}

# zlib's CMake list needs a file Debian's tarball lacks: compile it directly.
z=$work/src-zlib
mkdir -p "$work/zlib"
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$z/$f.c" -o "$work/zlib/$f.o"
done
rm -f "$prefix/lib/libz.a"
emar rcs "$prefix/lib/libz.a" "$work"/zlib/*.o
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
echo "built zlib"

# SDL2's configure is slow (hundreds of checks): the others that do not need it run beside it.
lib sdl2 "$work/src-libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF & p1=$!
lib libpng "$work/src-libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF & p2=$!
lib freetype "$work/src-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON & p3=$!
wait $p1; wait $p2; wait $p3

lib sdl2_ttf "$work/src-libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" & p1=$!
lib sdl2_image "$work/src-libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" & p2=$!
lib sdl2_mixer "$work/src-libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB & p3=$!
wait $p1; wait $p2; wait $p3

# The JSON library is header-only: Debian's copy serves both builds.
mkdir -p "$prefix/include/nlohmann"
cp -r /usr/include/nlohmann/. "$prefix/include/nlohmann/"

for a in libSDL2.a libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libfreetype.a libpng16.a libz.a; do
  [ -f "$prefix/lib/$a" ] || { echo "missing $prefix/lib/$a" >&2; exit 1; }
done
touch "$stamp"
