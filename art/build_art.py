#!/usr/bin/env python3
"""Build-time driver of the art: writes each picture's SVG, rasterises it with rsvg-convert
and packs atlases with art-pack, or renders full-screen pictures per aspect class.

  build_art.py atlas INVENTORY ATLAS SCALE MAX_SIDE PACKER OUT_BASE WORK_DIR [EXTRA_ATLAS...]
  build_art.py screen NAME W H OUT_PNG
  build_art.py splash OUT_DIR
"""

import concurrent.futures
import json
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
    # The high-density class shows the standard scene at twice the pixels, not more of it.
    zoom = 2 if (w, h) == (2048, 1536) else 1
    w, h = w // zoom, h // zoom
    doc = Doc(w, h)
    screens.SCREENS[name](doc, w, h)
    svg_path = os.path.splitext(out_png)[0] + ".svg"
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    write_if_changed(svg_path, doc.text())
    subprocess.run(["rsvg-convert", "-z", str(zoom), "-o", out_png, svg_path], check=True)
    os.remove(svg_path)


def build_splash(out_dir):
    """The splash clip: one frame per label, the load bar, and where the bar stands."""
    os.makedirs(out_dir, exist_ok=True)
    jobs = []
    for label_name, (w, h) in screens.SPLASH_SCENES.items():
        doc = Doc(w, h)
        screens.splash_frame(doc, w, h)
        svg_path = os.path.join(out_dir, f"FWSplash_{label_name}.svg")
        write_if_changed(svg_path, doc.text())
        jobs.append(["rsvg-convert", "-w", "1024", "-h", "768", "-o",
                     os.path.join(out_dir, f"FWSplash_{label_name}.png"), svg_path])
    bar = screens.LOADER
    doc = Doc(bar["width"], bar["height"])
    screens.loader_bar(doc, bar["width"], bar["height"])
    write_if_changed(os.path.join(out_dir, "loader.svg"), doc.text())
    jobs.append(["rsvg-convert", "-o", os.path.join(out_dir, "loader.png"), os.path.join(out_dir, "loader.svg")])
    for job in jobs:
        subprocess.run(job, check=True)
    layout = {"frames": {k: f"FWSplash_{k}.png" for k in screens.SPLASH_SCENES},
              "loader": dict(file="loader.png", **bar)}
    write_if_changed(os.path.join(out_dir, "FWSplash.json"), json.dumps(layout, indent=1) + "\n")
    for name in os.listdir(out_dir):
        if name.endswith(".svg"):
            os.remove(os.path.join(out_dir, name))


def main(argv):
    if len(argv) >= 8 and argv[1] == "atlas":
        build_atlas(argv[2], argv[3], float(argv[4]), int(argv[5]), argv[6], argv[7], argv[8], argv[9:])
    elif len(argv) == 3 and argv[1] == "splash":
        build_splash(argv[2])
    elif len(argv) == 6 and argv[1] == "screen":
        build_screen(argv[2], int(argv[3]), int(argv[4]), argv[5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
