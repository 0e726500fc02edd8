#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: setup-deps.sh [game|test]   ("test" adds the test-only tools)
set -euo pipefail
mode=${1:-game}

pkgs=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      libcurl4-openssl-dev nlohmann-json3-dev libmimalloc-dev fonts-wqy-microhei)
if [ "$mode" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev mono-mcs mono-runtime
         clang libclang-rt-14-dev
         xvfb openbox xdotool imagemagick appstream desktop-file-utils dpkg-dev)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
