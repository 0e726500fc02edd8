#!/usr/bin/env bash
# The resources as the page downloads them: the host build's folder with the
# long sounds as Ogg Vorbis (the game looks for PATH.wav, then PATH.ogg) and
# the pictures recompressed without loss.
# Usage: pack-resources.sh HOST_RESOURCES OUT_FOLDER
set -euo pipefail
from=${1:?host resources folder}
to=${2:?output folder}
rm -rf "$to"
mkdir -p "$to"
cp -a "$from/." "$to/"
rm -f "$to/.stamp"
# Sounds as Ogg Vorbis past a few frames of audio; the click stays WAV.
find "$to" -name '*.wav' -size +64k -print0 | while IFS= read -r -d '' wav; do
  oggenc -Q -q 4 -o "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done
# The full-screen pictures (battle fields, backgrounds) at half their size: a
# phone draws them at about that, and the download is a quarter of theirs.
find "$to/Arts/field" "$to/Arts/backgrounds" -name '*.png' -size +256k -print0 2>/dev/null |
  xargs -0 -r -P "${JOBS:-4}" -n 1 mogrify -resize 50% -strip
find "$to" -name '*.png' -print0 | xargs -0 -r -P "${JOBS:-4}" -n 16 optipng -quiet -o2
