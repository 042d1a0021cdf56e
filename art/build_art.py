#!/usr/bin/env python3
"""Build-time driver of the art: writes each picture's SVG, rasterises it with rsvg-convert
and packs atlases with art-pack, or renders full-screen pictures per aspect class.

  build_art.py atlas INVENTORY ATLAS SCALE MAX_SIDE PACKER OUT_BASE WORK_DIR [EXTRA_ATLAS...]
  build_art.py screen NAME W H OUT_PNG
"""

import concurrent.futures
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "pictures"))

import fungame  # noqa: E402,F401  (registers pictures)
import game  # noqa: E402,F401
import menus  # noqa: E402,F401
import report  # noqa: E402,F401
import screens  # noqa: E402
from registry import lookup  # noqa: E402
from svg import Doc  # noqa: E402


def read_inventory(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                entries.append(line.split())
    return entries


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def rasterise(svg_path, png_path, zoom):
    # A picture whose SVG has not changed since it was last drawn is not drawn again.
    if os.path.exists(png_path) and os.path.getmtime(png_path) >= os.path.getmtime(svg_path):
        return
    subprocess.run(["rsvg-convert", "-z", str(zoom), "-o", png_path, svg_path], check=True)


# The side game's atlases draw from its own scope of pictures.
SCOPES = {"level1_sp": "FG", "hero": "hero"}


def build_atlas(inventory, atlas, scale, max_side, packer, out_base, work, extra):
    wanted = {atlas, *extra}
    scope = SCOPES.get(atlas)
    names = sorted({e[1] for e in read_inventory(inventory) if e[0] in wanted})
    os.makedirs(work, exist_ok=True)
    jobs, listing, missing = [], [], []
    for name in names:
        found = lookup(name, scope)
        if not found:
            missing.append(name)
            continue
        w, h, draw = found
        doc = Doc(w, h)
        draw(doc)
        svg_path = os.path.join(work, name + ".svg")
        png_path = os.path.join(work, name + ".png")
        write_if_changed(svg_path, doc.text())
        jobs.append((svg_path, png_path))
        listing.append(f"{name}\t{png_path}")
    if missing:
        sys.exit(f"build_art: nothing draws {', '.join(missing)} of atlas {atlas}")
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for f in [pool.submit(rasterise, s, p, scale) for s, p in jobs]:
            f.result()
    list_path = os.path.join(work, "pack.list")
    write_if_changed(list_path, "\n".join(listing) + "\n")
    subprocess.run([packer, list_path, out_base, str(max_side)], check=True)


def build_screen(name, w, h, out_png):
    doc = Doc(w, h)
    screens.SCREENS[name](doc, w, h)
    svg_path = os.path.splitext(out_png)[0] + ".svg"
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    write_if_changed(svg_path, doc.text())
    rasterise(svg_path, out_png, 1)
    os.remove(svg_path)


def main(argv):
    if len(argv) >= 8 and argv[1] == "atlas":
        build_atlas(argv[2], argv[3], float(argv[4]), int(argv[5]), argv[6], argv[7], argv[8], argv[9:])
    elif len(argv) == 6 and argv[1] == "screen":
        build_screen(argv[2], int(argv[3]), int(argv[4]), argv[5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
