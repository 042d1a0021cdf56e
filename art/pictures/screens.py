"""Full-screen pictures, drawn for any stage size: the same scene is laid out on the width
and height of each aspect class rather than stretched."""

import math
import random

from svg import circle, clear_bubble, ellipse, fmt, group, label, path, rect, seaweed

SCREENS = {}


def screen(name):
    def wrap(fn):
        SCREENS[name] = fn
        return fn
    return wrap


def _water(d, w, h, top="#3cc6e8", bottom="#0b5a9e"):
    d.add(rect(0, 0, w, h, 0, fill=d.linear([(0, top), (1, bottom)])))


def _rays(d, w, h, count=6, alpha=0.12):
    for i in range(count):
        x = w * (0.08 + i / count)
        spread = w * 0.05
        d.add(path(f"M{fmt(x - spread * 0.4)},0 L{fmt(x + spread * 0.4)},0 L{fmt(x + spread * 2.2)},{fmt(h * 0.85)} "
                   f"L{fmt(x - spread * 0.6)},{fmt(h * 0.85)} Z",
                   fill=d.linear([(0, "#ffffff", alpha * 2), (1, "#ffffff", 0)])))


def _bubbles(d, w, h, seed, count, max_r, alpha=0.6):
    rnd = random.Random(seed)
    for _ in range(count):
        r = max_r * (0.25 + 0.75 * rnd.random())
        d.add(clear_bubble(d, rnd.random() * w, rnd.random() * h * 0.85, r, alpha=alpha))


def _seabed(d, w, h, height, seed):
    rnd = random.Random(seed)
    top = h - height
    pts = " ".join(f"L{fmt(x)},{fmt(top + height * 0.18 * math.sin(x / w * 6.3 + seed))}" for x in
                   [w * i / 20 for i in range(21)])
    d.add(path(f"M0,{fmt(h)} L0,{fmt(top)} {pts} L{fmt(w)},{fmt(h)} Z",
               fill=d.linear([(0, "#f7e1b0"), (1, "#d9b26f")])))
    for _ in range(int(w / 40)):
        x = rnd.random() * w
        y = top + height * (0.35 + 0.55 * rnd.random())
        d.add(ellipse(x, y, 3 + rnd.random() * 4, 2 + rnd.random() * 2, fill="#c99a52", opacity=0.5))
    return top


def _plants(d, w, h, base, seed, scale):
    rnd = random.Random(seed)
    colours = ["#3fbf6a", "#2fa65a", "#5fd07a", "#ff7a9c"]
    for i in range(int(w / 110)):
        x = rnd.random() * w
        d.add(seaweed(x, base + 20 * scale, (80 + 120 * rnd.random()) * scale, 18 * scale,
                      colours[i % len(colours)], 12 * scale))


def _corals(d, w, base, scale, seed):
    rnd = random.Random(seed)
    for i in range(int(w / 260) + 1):
        x = rnd.random() * w
        c = ["#ff7a5c", "#ff9fc3", "#ffb347", "#b07ce8"][i % 4]
        s = scale * (0.7 + 0.6 * rnd.random())
        d.add(group([path("M0,0 C-6,-30 -30,-40 -28,-70 M0,0 C4,-40 2,-60 10,-95 M0,0 C10,-25 34,-35 36,-62",
                          fill="none", stroke=c, stroke_width=14, stroke_linecap="round")],
                    transform=f"translate({fmt(x)} {fmt(base + 25 * scale)}) scale({fmt(s)})"))


@screen("gameBG")
def game_bg(d, w, h):
    # Calm, a little darker in the middle so white text and bright bubbles stand out.
    s = h / 768
    _water(d, w, h, "#42c3e6", "#0c5fa6")
    _rays(d, w, h, 6, 0.08)
    _bubbles(d, w, h, 3, 26, 14 * s, 0.35)
    base = _seabed(d, w, h, 70 * s, 1)
    _plants(d, w, h, base, 2, s * 0.8)


@screen("SplashScreenBG")
def splash_bg(d, w, h):
    # The home screen: bright, sunny water over a sandy floor with corals and sea grass.
    s = h / 768
    _water(d, w, h, "#7fe3f0", "#1798d2")
    _rays(d, w, h, 7, 0.14)
    d.add(ellipse(w * 0.5, -h * 0.05, w * 0.6, h * 0.18, fill="#ffffff", opacity=0.18))
    _bubbles(d, w, h, 7, 30, 22 * s, 0.5)
    base = _seabed(d, w, h, 120 * s, 4)
    _corals(d, w, base, s, 5)
    _plants(d, w, h, base, 6, s)
    for i, (fx, fy, c) in enumerate(((0.08, 0.42, "#ffb347"), (0.92, 0.2, "#ff7a9c"), (0.62, 0.58, "#ffd23f"))):
        x, y = w * fx, h * fy
        flip = -1 if i % 2 else 1
        d.add(group([ellipse(0, 0, 22, 14, fill=c, stroke="#0d3b66", stroke_width=2.5),
                     path("M18,0 L34,-11 L34,11 Z", fill=c, stroke="#0d3b66", stroke_width=2.5, stroke_linejoin="round"),
                     circle(-9, -3, 3.5, fill="#0d3b66")],
                    transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s * flip)} {fmt(s)})"))


@screen("ReportScreen")
def report_screen(d, w, h):
    # Behind charts and lists: deep and even, with a header band.
    s = h / 768
    _water(d, w, h, "#1b86c9", "#0a3f78")
    _rays(d, w, h, 5, 0.05)
    _bubbles(d, w, h, 11, 16, 12 * s, 0.25)
    d.add(rect(0, 0, w, 100 * s, 0, fill="#000000", opacity=0.1),
          rect(0, 100 * s, w, 2 * s, 0, fill="#ffffff", opacity=0.55))


@screen("TransitionScreen")
def transition_screen(d, w, h):
    # A wall of bubbles that sweeps over the screen between two screens.
    s = h / 768
    _water(d, w, h, "#3cc6e8", "#1798d2")
    rnd = random.Random(21)
    for _ in range(int(60 * w / 1024)):
        d.add(clear_bubble(d, rnd.random() * w, rnd.random() * h, (20 + rnd.random() * 70) * s, alpha=0.75))
    d.add(label(w / 2, h / 2, "Zumora", 110 * s, stroke="#0d5ea8", stroke_width=10 * s))


@screen("redTint")
def red_tint(d, w, h):
    # Red at the edges, lighter in the middle, so the question still shows through.
    d.add(rect(0, 0, w, h, 0, fill=d.radial([(0, "#ff2a2a", 0.18), (0.7, "#ff2a2a", 0.35), (1, "#d10000", 0.6)],
                                            r=0.75)))


@screen("funBG")
def fun_bg(d, w, h):
    # The side game's backdrop; everything near an edge is drawn again one width away, so two
    # copies side by side join without a seam. The edges stay close to the stage blue 1798D2.
    d.add(rect(0, 0, w, h, 0, fill=d.linear([(0, "#48c9ee"), (0.55, "#1798d2"), (1, "#1482bd")])))
    for i in range(5):
        x = w * (i + 0.3) / 5
        for dx in (-w, 0, w):
            d.add(path(f"M{fmt(x + dx - 30)},0 L{fmt(x + dx + 30)},0 L{fmt(x + dx + 160)},{fmt(h * 0.8)} "
                       f"L{fmt(x + dx + 40)},{fmt(h * 0.8)} Z",
                       fill=d.linear([(0, "#ffffff", 0.2), (1, "#ffffff", 0)])))
    band = h - 150
    pts = " ".join(f"L{fmt(x)},{fmt(band + 14 * math.sin(x / w * 4 * math.pi))}" for x in [w * i / 32 for i in range(33)])
    d.add(path(f"M0,{h} L0,{fmt(band)} {pts} L{w},{h} Z", fill=d.linear([(0, "#f2d49b"), (1, "#c9a060")])))
    rnd = random.Random(9)
    for _ in range(40):
        x, y, r = rnd.random() * w, rnd.random() * (h - 200), 4 + rnd.random() * 14
        for dx in (-w, 0, w):
            if -r < x + dx < w + r:
                d.add(clear_bubble(d, x + dx, y, r, alpha=0.45))
    for i in range(9):
        x = w * (i + 0.5) / 9
        d.add(seaweed(x, h - 60, 90 + 40 * (i % 3), 14, ["#3fbf6a", "#2fa65a", "#5fd07a"][i % 3], 10))


# The splash shown while the assets load lies on the classic layer, which is laid out in
# 1024 x 768 and stretched to the screen. Each frame is therefore drawn at its screen's own
# shape and squeezed into 1024 x 768, so that the stretch gives the scene back undistorted.
SPLASH_SCENES = {"4X3": (1024, 768), "4X3HD": (1024, 768), "16X9": (1136, 640), "3X2": (1440, 960),
                 "3X2HD": (960, 640)}
# The load bar "loader" of the classic layout: its left end, where it grows from, and its size.
LOADER = {"x": 312, "y": 600, "width": 400, "height": 28}


def splash_frame(d, w, h):
    sx, sy = w / 1024, h / 768
    s = min(sx, sy)
    _water(d, w, h, "#7fe3f0", "#1798d2")
    _rays(d, w, h, 6, 0.14)
    _bubbles(d, w, h, 17, 28, 30 * s, 0.6)
    colours = ["orange", "yellow", "green", "teal", "pink", "purple"]
    from svg import bubble
    for i, ch in enumerate("Zumora"):
        x = w / 2 + (i - 2.5) * 130 * s
        y = h * 0.42 + (16 if i % 2 else -12) * s
        d.add(bubble(d, x, y, 70 * s, colours[i]), label(x, y + 4 * s, ch, 100 * s, stroke="#0d3b66", stroke_width=10 * s))
    bx, by, bw, bh = LOADER["x"] * sx, LOADER["y"] * sy, LOADER["width"] * sx, LOADER["height"] * sy
    pad = 6 * s
    d.add(rect(bx - pad, by - pad, bw + 2 * pad, bh + 2 * pad, (bh + 2 * pad) / 2, fill="#06325e", opacity=0.55,
               stroke="#ffffff", stroke_width=4 * s))
    d.add(label(w / 2, by + bh + 45 * s, "Loading", 34 * s, stroke="#0d5ea8", stroke_width=4 * s))


def loader_bar(d, w, h):
    fill = d.linear([(0, "#fff6a0"), (0.5, "#ffd23f"), (1, "#f29b00")])
    d.add(rect(0, 0, w, h, h / 2, fill=fill), rect(h * 0.3, h * 0.15, w - h * 0.6, h * 0.3, h * 0.15, fill="#ffffff",
                                                   opacity=0.6))
