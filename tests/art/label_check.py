#!/usr/bin/env python3
"""Art check: every label and badge drawn into a picture stands where it was meant to. Each
label is rasterised at 1x on its own, in the part of its picture around it; its opaque pixels
are its ink. The ink must be centred on the label's centre within a few pixels (vertically;
horizontally too for centred labels) and no glyph may touch the picture's edge. A badge (a
small disc with an icon stuck on a plate) is rasterised on its own over its whole picture: its
ink must be centred on the badge's centre both ways and clear of the picture's edge.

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


def ink_box(picture):
    """The box of the pixels that are more than faintly opaque, or None."""
    w, h, rows = picture
    left, top, right, bottom = w, h, -1, -1
    for y, row in enumerate(rows):
        alpha = row[3::4]
        if max(alpha) <= 40:
            continue
        inked = [x for x, a in enumerate(alpha) if a > 40]
        left, right, top, bottom = min(left, inked[0]), max(right, inked[-1]), min(top, y), max(bottom, y)
    return None if right < 0 else (left, top, right, bottom)


LABEL = re.compile(r'<g class="label" data-centre="([-\d.]+),([-\d.]+)" data-anchor="(\w+)"[^>]*>.*?</text></g>')
SIZE = re.compile(r'font-size="([\d.]+)"')


def render_alone(label, window, folder):
    """The label drawn alone over the window (x, y, w, h) of its picture, as RGBA rows."""
    x, y, w, h = window
    svg, png = os.path.join(folder, "label.svg"), os.path.join(folder, "label.png")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">{label}</svg>')
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    return read_png(png)


BADGE = re.compile(r'<g class="badge" data-centre="([-\d.]+),([-\d.]+)">')
DEFS = re.compile(r"<defs>.*?</defs>")


def badges(text):
    """(centre x, centre y, markup) of every badge in a picture's SVG text."""
    found = []
    for m in BADGE.finditer(text):
        depth, pos = 0, m.start()
        while True:
            opening = re.compile(r"<g[ >]").search(text, pos)
            closing = text.find("</g>", pos)
            if opening and opening.start() < closing:
                depth, pos = depth + 1, opening.end()
            else:
                depth, pos = depth - 1, closing + 4
                if depth == 0:
                    break
        found.append((float(m.group(1)), float(m.group(2)), text[m.start():pos]))
    return found


def render_badge(badge, defs, w, h, folder):
    """The badge drawn alone over its whole picture, as RGBA rows."""
    svg, png = os.path.join(folder, "badge.svg"), os.path.join(folder, "badge.png")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{defs}{badge}</svg>')
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    return read_png(png)


def check_badges(name, w, h, text, folder, faults):
    """Checks the picture's badges; returns how many it has."""
    defs = DEFS.search(text)
    count = 0
    for cx, cy, markup in badges(text):
        count += 1
        where = f"{name}: badge at ({cx:g}, {cy:g})"
        box = ink_box(render_badge(markup, defs.group(0) if defs else "", w, h, folder))
        if box is None:
            faults.append(f"{where} draws nothing")
            continue
        left, top, right, bottom = box
        if abs((left + right + 1) / 2 - cx) > TOLERANCE or abs((top + bottom + 1) / 2 - cy) > TOLERANCE:
            faults.append(f"{where} inked from ({left}, {top}) to ({right}, {bottom}), not centred")
        if left <= 0 or top <= 0 or right >= w - 1 or bottom >= h - 1:
            faults.append(f"{where} touches the picture's edge ({left}, {top}, {right}, {bottom} in {w}x{h})")
    return count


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
    faults, labels, marked = [], 0, 0
    with tempfile.TemporaryDirectory() as folder:
        for name, w, h, draw in pictures:
            doc = Doc(w, h)
            draw(doc)
            marked += check_badges(name, w, h, doc.text(), folder, faults)
            for m in LABEL.finditer(doc.text()):
                if "></text>" in m.group(0):
                    continue  # an empty label draws nothing, as meant
                labels += 1
                cx, cy, anchor = float(m.group(1)), float(m.group(2)), m.group(3)
                size = float(SIZE.search(m.group(0)).group(1))
                # A window around the label, inside the picture: a glyph that reaches a side of
                # the window that is also the picture's side touches the picture's edge.
                reach = int(size * (len(m.group(0)) // 8 + 4))
                x0, y0 = max(0, int(cx) - reach), max(0, int(cy - 2 * size))
                x1, y1 = min(w, int(cx) + reach), min(h, int(cy + 2 * size) + 1)
                box = ink_box(render_alone(m.group(0), (x0, y0, x1 - x0, y1 - y0), folder))
                if box is None:
                    faults.append(f"{name}: label at ({cx:g}, {cy:g}) draws nothing")
                    continue
                left, top, right, bottom = box[0] + x0, box[1] + y0, box[2] + x0, box[3] + y0
                where = f"{name}: label at ({cx:g}, {cy:g})"
                if abs((top + bottom + 1) / 2 - cy) > TOLERANCE:
                    faults.append(f"{where} inked from y {top} to {bottom}, not centred")
                if anchor == "middle" and abs((left + right + 1) / 2 - cx) > TOLERANCE:
                    faults.append(f"{where} inked from x {left} to {right}, not centred")
                if left <= 0 or top <= 0 or right >= w - 1 or bottom >= h - 1:
                    faults.append(f"{where} touches the picture's edge ({left}, {top}, {right}, {bottom} in {w}x{h})")
    return labels, marked, faults


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    labels, marked, faults = check(sys.argv[1])
    for f in faults:
        print(f)
    print(f"{labels} labels and {marked} badges checked, {len(faults)} faults")
    return 1 if faults or labels == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
