#!/usr/bin/env bash
# Renders contact sheets of the generated sprites with the game's own SVG loader.
#   tools/art/contact-sheets.sh [build-dir] [out-dir]
# Sheets land in out-dir (default: <build-dir>/art-preview), one per sprite folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
build="${1:-build/test}"
out="${2:-$build/art-preview}"
cmake --build "$build" --target tidewell_art_preview >/dev/null
preview="$build/tools/tidewell_art_preview"
mkdir -p "$out"
find assets -name '*.svg' -not -path 'assets/Datas/*' -printf '%h\n' | sort -u | while read -r folder; do
    name="$(echo "${folder#assets/}" | tr '/' '_')"
    mapfile -t files < <(find "$folder" -maxdepth 1 -name '*.svg' | sort)
    "$preview" --cell 160 --columns 8 "$out/$name.png" "${files[@]}"
done
