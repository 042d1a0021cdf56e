#!/usr/bin/env python3
"""Art check: every label drawn into a picture stands where it was meant to. Each picture that
holds labels is rasterised at 1x with and without each label; the pixels that change are that
label's ink. The ink must be centred on the label's centre within a few pixels (vertically;
horizontally too for centred labels) and no glyph may touch the picture's edge.

  label_check.py ART_DIR
Prints one line per fault and exits 1 when there is any."""

import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

TOLERANCE = 3  # pixels at 1x

sys.dont_write_bytecode = True


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(f"{path}: not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, rows


def ink_box(with_label, without_label):
    """The box of the pixels that differ by more than a trace, or None."""
    w, h, a = with_label
    _, _, b = without_label
    left, top, right, bottom = w, h, -1, -1
    for y in range(h):
        ra, rb = a[y], b[y]
        if ra == rb:
            continue
        for x in range(w):
            i = x * 4
            if max(abs(ra[i + k] - rb[i + k]) for k in range(4)) > 40:
                left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
    return None if right < 0 else (left, top, right, bottom)


LABEL = re.compile(r'<g class="label" data-centre="([-\d.]+),([-\d.]+)" data-anchor="(\w+)"[^>]*>.*?</text></g>')


def render(svg_text, folder, name):
    svg, png = os.path.join(folder, name + ".svg"), os.path.join(folder, name + ".png")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    return read_png(png)


def check(art_dir):
    sys.path.insert(0, os.path.join(art_dir, "pictures"))
    import fungame, game, menus, report  # noqa: F401,E401  (register the pictures)
    from registry import ANIMATIONS, STILLS
    from svg import Doc

    pictures = []
    for (scope, name), (w, h, draw) in STILLS.items():
        pictures.append((f"{name}" if scope is None else f"{scope}/{name}", w, h, lambda d, draw=draw: draw(d)))
    for (scope, prefix), (count, w, h, draw) in ANIMATIONS.items():
        for f in range(count):
            pictures.append((f"{prefix}{f:04d}", w, h, lambda d, draw=draw, f=f: draw(d, f)))
    faults, labels = [], 0
    with tempfile.TemporaryDirectory() as folder:
        for name, w, h, draw in pictures:
            doc = Doc(w, h)
            draw(doc)
            text = doc.text()
            found = list(LABEL.finditer(text))
            if not found:
                continue
            full = render(text, folder, "full")
            for m in found:
                labels += 1
                cx, cy, anchor = float(m.group(1)), float(m.group(2)), m.group(3)
                box = ink_box(full, render(text[:m.start()] + text[m.end():], folder, "without"))
                if box is None:
                    continue  # drawn under something opaque or empty
                left, top, right, bottom = box
                where = f"{name}: label at ({cx:g}, {cy:g})"
                if abs((top + bottom + 1) / 2 - cy) > TOLERANCE:
                    faults.append(f"{where} inked from y {top} to {bottom}, not centred")
                if anchor == "middle" and abs((left + right + 1) / 2 - cx) > TOLERANCE:
                    faults.append(f"{where} inked from x {left} to {right}, not centred")
                if left <= 0 or top <= 0 or right >= full[0] - 1 or bottom >= full[1] - 1:
                    faults.append(f"{where} touches the picture's edge ({left}, {top}, {right}, {bottom} in {w}x{h})")
    return labels, faults


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    labels, faults = check(sys.argv[1])
    for f in faults:
        print(f)
    print(f"{labels} labels checked, {len(faults)} faults")
    return 1 if faults or labels == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
