#!/usr/bin/env python3
"""Writes every vector sprite of the game into assets/, and the manifest assets/ASSETS.md.

    python3 tools/art/generate.py            # write what changed, drop stale generated files
    python3 tools/art/generate.py --check    # exit 1 when assets/ differs from the generator
    python3 tools/art/generate.py --only UIAssets/Sprites/Cars   # a subset, while drawing

Standard library only, and deterministic: the same generator always writes the same bytes,
so the committed SVGs change only when the drawings do. A sprite is written at its resource
path with the .svg extension; an artist replaces it by dropping a .png at the same path (the
game prefers .png). Files this generator did not write (they lack its mark) are never
touched, and neither is assets/Datas/.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__ folders
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import cars, drones, fight, icons, road, ui  # noqa: E402
from artlib.registry import Registry  # noqa: E402
from artlib.svg import GENERATED_MARK  # noqa: E402

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PROTECTED = ("Datas",)

SECTIONS = [icons, cars, drones, ui, fight, road]


def collect():
    reg = Registry()
    for module in SECTIONS:
        module.build(reg)
    return reg


def manifest(reg):
    lines = [
        "# Sprite manifest",
        "",
        "Every sprite the art generator (`tools/art/generate.py`) writes. Paths are resource paths",
        "(what the code loads, without extension); the file is that path plus `.svg`, or `.png` when an",
        "artist has dropped one in (the loader prefers `.png`). Sizes are pixels at the 1080x1920",
        "reference resolution, where 100 px are one world unit, so a sprite shown at its own size in the",
        "fight is `width/100` x `height/100` units. Names are stable: scenes may rely on them.",
        "",
        "Regenerate with `python3 tools/art/generate.py`; preview with `tools/art/contact-sheets.sh` (sheets per",
        "folder) or `tidewell_art_preview --compose out.png tools/art/mockups/*.txt` (mock screens, as in",
        "`docs/art-overview.png`). Both draw through SDL2_image, the game's own loader.",
        "Sounds are listed in the last section; they are synthesized at build time (that section comes",
        "from `build/<dir>/tools/tidewell_soundgen <any-folder> --manifest tools/soundgen/SOUNDS.md`).",
        "",
    ]
    sections = []
    for sprite in reg.sprites:
        if sprite.section not in sections:
            sections.append(sprite.section)
    for section in sections:
        lines += [f"## {section}", ""]
        for note in reg.notes.get(section, []):
            lines += [note, ""]
        lines += ["| Resource path | Size (px) | What it is |", "|---|---|---|"]
        for sprite in reg.sprites:
            if sprite.section == section:
                lines.append(f"| `{sprite.resource_path}` | {sprite.width}x{sprite.height} | {sprite.purpose} |")
        lines.append("")
    for section, notes in reg.notes.items():
        if section not in sections:
            lines += [f"## {section}", ""]
            for note in notes:
                lines += [note, ""]
    return "\n".join(lines)


def generated_files(assets):
    """Every .svg under assets/ that carries the generator's mark (outside protected folders)."""
    found = set()
    for root, dirs, files in os.walk(assets):
        rel_root = os.path.relpath(root, assets)
        if rel_root.split(os.sep)[0] in PROTECTED:
            dirs[:] = []
            continue
        for name in files:
            if name.endswith(".svg"):
                full = os.path.join(root, name)
                with open(full, encoding="utf-8") as handle:
                    if GENERATED_MARK in handle.read(400):
                        found.add(os.path.normpath(full))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(REPO, "assets"), help="the assets folder to write")
    parser.add_argument("--check", action="store_true", help="report differences instead of writing")
    parser.add_argument("--only", default="", help="write only sprites whose path starts with this")
    args = parser.parse_args()

    reg = collect()
    wanted = {}
    for sprite in reg.sprites:
        if sprite.resource_path.startswith(args.only):
            wanted[os.path.normpath(os.path.join(args.assets, sprite.resource_path + ".svg"))] = sprite.text
    if not args.only:
        wanted[os.path.join(args.assets, "ASSETS.md")] = manifest(reg) + "\n" + _sound_section()

    changed, stale = [], []
    for target, text in wanted.items():
        current = None
        if os.path.exists(target):
            with open(target, encoding="utf-8") as handle:
                current = handle.read()
        if current != text:
            changed.append(target)
            if not args.check:
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "w", encoding="utf-8", newline="\n") as handle:
                    handle.write(text)
    if not args.only:
        for old in sorted(generated_files(args.assets) - set(wanted)):
            stale.append(old)
            if not args.check:
                os.remove(old)

    for name in changed:
        print(("differs: " if args.check else "wrote: ") + os.path.relpath(name, REPO))
    for name in stale:
        print(("stale: " if args.check else "removed: ") + os.path.relpath(name, REPO))
    total = sum(len(text.encode("utf-8")) for text in wanted.values())
    print(f"{len(wanted)} files, {total / 1024:.0f} KiB; {len(changed)} changed, {len(stale)} stale")
    return 1 if args.check and (changed or stale) else 0


def _sound_section():
    """The sound list lives next to the sound generator; the manifest quotes it."""
    listing = os.path.join(REPO, "tools", "soundgen", "SOUNDS.md")
    if not os.path.exists(listing):
        return ""
    with open(listing, encoding="utf-8") as handle:
        return handle.read()


if __name__ == "__main__":
    sys.exit(main())
