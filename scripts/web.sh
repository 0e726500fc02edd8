#!/usr/bin/env bash
# The browser build. On a fresh Debian 12 machine:
#   scripts/web.sh          installs what is missing, builds the libraries once into a cache
#                           folder outside the source tree, builds the game into build-web/
#   scripts/web.sh serve    serves build-web/ on 127.0.0.1 (PORT, default 8080)
#   scripts/web.sh test     builds, then drives the game in headless Chromium
# TORNQ_WEB_CACHE names the library cache (default ~/.cache/tornq-web); TORNQ_WEB_FONT
# the CJK font whose characters the page carries (default: WenQuanYi Micro Hei).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${TORNQ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tornq-web}
out=$root/build-web
cmd=${1:-build}

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

install_tools() {
  "$root/scripts/setup-deps.sh" game   # the host build makes the generated art and sound
  local pkgs=(emscripten chromium ninja-build cmake dpkg-dev python3 optipng imagemagick vorbis-tools node-ws fonts-wqy-microhei python3-fonttools) missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# apt-get source needs deb-src entries: the configured Debian entries, as source.
enable_sources() {
  grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || { echo "no deb-src entries and no $list to copy them from" >&2; exit 1; }
  sed 's/^Types:.*/Types: deb-src/' "$list" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tornq-deb-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

build_libs() {
  [ -f "$cache/prefix/.complete" ] && return 0
  enable_sources
  echo "Building the browser libraries into $cache (a few minutes, once)"
  "$root/scripts/web/build-libs.sh" "$cache"
}

build_game() {
  export NODE_PATH=/usr/share/nodejs  # Debian's acorn, which optimised links need
  local launch=()
  command -v ccache >/dev/null && launch=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # The art and sound generator runs on the host; the page preloads its output.
  # It runs once, so its link is not optimised across files.
  cmake -S "$root" -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DTORNQ_TESTS=OFF -DTORNQ_LTO=OFF "${launch[@]}" >/dev/null
  cmake --build "$out/host" --target tornq_resources -j "${JOBS:-4}"
  "$root/scripts/web/pack-resources.sh" "$out/host/resources" "$out/resources"
  mkdir -p "$out/fonts"
  /usr/bin/python3 "$root/scripts/web/font-subset.py" "${TORNQ_WEB_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}" \
    "$out/fonts/cjk.ttf" "$root" "$out/resources"
  emcmake cmake -S "$root" -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launch[@]}" \
    -DTORNQ_WEB_PREFIX="$cache/prefix" -DTORNQ_WEB_RESOURCES="$out/resources" \
    -DTORNQ_WEB_FONT="$out/fonts/cjk.ttf" >/dev/null
  rm -f "$out/wasm/index.html"  # the link packs the resources: it runs each time
  cmake --build "$out/wasm" -j "${JOBS:-4}"
  cp "$out/wasm/index.html" "$out/wasm/index.js" "$out/wasm/index.wasm" "$out/wasm/index.data" "$out/"
  echo "Built $out/index.html"
}

case "$cmd" in
  build) install_tools; build_libs; build_game ;;
  libs) install_tools; build_libs ;;
  serve)
    [ -f "$out/index.html" ] || { echo "no build-web/index.html: run scripts/web.sh first" >&2; exit 1; }
    echo "Serving $out on http://127.0.0.1:${PORT:-8080}/"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "${PORT:-8080}" ;;
  test)
    install_tools; build_libs; build_game
    NODE_PATH=/usr/share/nodejs exec node "$root/tests/web/browser_test.js" "$out" ;;
  *) echo "usage: scripts/web.sh [build|serve|test|libs]" >&2; exit 2 ;;
esac
