#!/usr/bin/env bash
# Prepares what the web build packages into tidewell.data, smaller than the desktop's:
#   files/assets/            the shipped assets (art stays SVG: smaller than any raster)
#   files/generated-assets/  the synthesized sounds; music (every sound of 256 KiB or
#                            more) as Ogg Vorbis, short effects as WAV
#   files/fonts/             the CJK font cut down to the characters the game can show
#   files/config/            the build settings
#
#   tools/web/prepare-assets.sh OUT GENERATED_ASSETS_DIR
#
# Runs again only when an input is newer than OUT/prepared.stamp.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
export PATH="/usr/bin:$PATH"  # Debian's python3, which has fontTools (python3-fonttools)

out="$(realpath -m "${1:?usage: prepare-assets.sh OUT GENERATED_ASSETS_DIR}")"
generated="$(realpath "${2:?usage: prepare-assets.sh OUT GENERATED_ASSETS_DIR}")"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
stamp="$out/prepared.stamp"

if [[ -f "$stamp" ]] && [[ -z "$(find assets config game engine "$generated" "$0" -newer "$stamp" -type f -print -quit)" ]]; then
    exit 0
fi
echo "Preparing the web build's assets in $out"
rm -rf "$out.tmp"
mkdir -p "$out.tmp/files/assets" "$out.tmp/files/generated-assets" "$out.tmp/files/fonts" "$out.tmp/files/config"
cp config/build-settings.json "$out.tmp/files/config/"

# The designers' notes stay behind; everything the game loads goes.
cp -r assets/. "$out.tmp/files/assets/"
find "$out.tmp/files/assets" -name '*.md' -delete

music_bytes=262144
while IFS= read -r -d '' sound; do
    relative="${sound#"$generated"/}"
    target="$out.tmp/files/generated-assets/$relative"
    mkdir -p "$(dirname "$target")"
    if [[ "$sound" == *.wav && $(stat -c %s "$sound") -ge $music_bytes ]]; then
        oggenc --quiet --quality=3 -o "${target%.wav}.ogg" "$sound"
    else
        cp "$sound" "$target"
    fi
done < <(find "$generated" -type f ! -name '*.stamp' -print0)

# Every character the game can show: its data documents and the texts in its code,
# plus printable ASCII and the full-width forms its number formats use.
python3 - "$out.tmp/characters.txt" assets game engine <<'PY'
import pathlib, sys
characters = {chr(c) for c in range(0x20, 0x7F)} | set("，。、！？：；（）《》“”‘’…—～·×÷％０１２３４５６７８９")
for root in sys.argv[2:]:
    for path in pathlib.Path(root).rglob("*"):
        if path.suffix in {".json", ".cpp", ".h", ".txt"} and path.is_file():
            characters |= {c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F}
pathlib.Path(sys.argv[1]).write_text("".join(sorted(characters)), encoding="utf-8")
PY
python3 -m fontTools.subset "$font" --font-number=0 --text-file="$out.tmp/characters.txt" --layout-features='*' --drop-tables+=FFTM \
    --output-file="$out.tmp/files/fonts/tidewell-cjk.ttf"

rm -rf "$out"
mv "$out.tmp" "$out"
touch "$stamp"
du -sh "$out/files" | awk '{ print "  packaged files: " $1 }'
