#!/usr/bin/env bash
# The .deb as a player's machine gets it: CPack makes it from the build, its
# dependencies resolve on this Debian, its files unpack to the usual paths,
# the menu entry's command runs (--version, and a headless start that finds
# the resources without --resources), and the desktop file and AppStream
# metadata validate.
# Usage: package_test.sh BUILD_DIR
# Exits 77 (skipped, saying why) when a packaging tool is missing.
set -euo pipefail
build=$(readlink -f "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli apt-get; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup-deps.sh test installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/out/tornq_*.deb)
echo "made $(basename "$deb")"

# Every dependency resolves on this system (nothing is installed).
apt-get install --simulate -q "$deb" >"$work/apt.log" 2>&1 || fail "the dependencies do not resolve: $(tail -5 "$work/apt.log")"

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.tornq.Tornq
for f in usr/bin/tornq usr/share/tornq/config.txt usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$id.png; do
  [ -e "$root/$f" ] || fail "the package has no /$f"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop file does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metadata do not validate"

# The menu entry's command line, as a launcher runs it, with the unpacked bin/ first on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop" | head -1)
version=$(PATH="$root/usr/bin:$PATH" sh -c "$exec_line --version") || fail "\"$exec_line --version\" failed"
echo "$exec_line --version: $version"
[[ "$version" == "tornq "* ]] || fail "unexpected version text \"$version\""
printf 'expect-top StartPanel\n' >"$work/start.txt"
PATH="$root/usr/bin:$PATH" sh -c "$exec_line --data-dir '$work/data' --time-server off --script '$work/start.txt'" \
  >"$work/run.log" 2>&1 || fail "the unpacked game did not start: $(grep -v 'names no file' "$work/run.log" | tail -3)"
echo "the unpacked game starts and finds its resources in share/tornq beside its bin/"
