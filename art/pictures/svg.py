"""Small SVG vocabulary shared by every picture of the game: the palette, glossy bubbles,
plates, round buttons and the icons they carry, so the whole game keeps one look."""

import math

# Bubble colours: (light, main, dark). The mains are deep enough that white values read on
# them; yellow and orange lean to amber for that reason.
BUBBLES = {
    "orange": ("#ffc98a", "#f57c00", "#a84b00"),
    "purple": ("#dcc2ff", "#9b5de5", "#5b2a9e"),
    "red": ("#ffb3ad", "#f0433a", "#a3150f"),
    "pink": ("#ffc6e4", "#f25caa", "#a8216a"),
    "yellow": ("#fff1a0", "#e6a700", "#8f5f00"),
    "green": ("#c2f0a8", "#38a81e", "#1a610c"),
    "blue": ("#bfe9ff", "#2a8fe0", "#0f4f94"),
    "teal": ("#b8fff4", "#1fbfaa", "#0b7366"),
    "gold": ("#fff1a6", "#ffbe1a", "#b36b00"),
    "grey": ("#eeeeee", "#a8b3bd", "#5f6b75"),
    "navy": ("#40649c", "#1d3466", "#0c1a3d"),
}

FONT = "Andika"


class Doc:
    """One SVG document; hands out gradient ids that stay unique inside it."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, stem="g"):
        self._n += 1
        return f"{stem}{self._n}"

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("lin")
        s = "".join(_stop(o, c, a) for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("rad")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        s = "".join(_stop(o, c, a) for o, c, a in _stops(stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">{s}</radialGradient>')
        return f"url(#{gid})"

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
                f'viewBox="0 0 {fmt(self.w)} {fmt(self.h)}"><defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>')


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


def _stop(offset, colour, alpha):
    return f'<stop offset="{offset}" stop-color="{colour}" stop-opacity="{alpha}"/>'


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def attrs(**kw):
    return "".join(f' {k.replace("_", "-")}="{fmt(v) if isinstance(v, (int, float)) else v}"' for k, v in kw.items() if v is not None)


def circle(cx, cy, r, **kw):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{attrs(**kw)}/>'


def rect(x, y, w, h, r=0, **kw):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"{attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}"{attrs(**kw)}/>'


def group(parts, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{attrs(**kw)}>{''.join(parts)}</g>"


# Capital and x-height of the label fonts, as shares of the font size: a label is placed by
# its baseline, half the height of its letters below the middle it is centred on (the
# rasteriser draws text on its baseline whatever baseline the SVG asks for). A text of small
# letters only is centred by their height.
CAP_HEIGHT = 0.68
X_HEIGHT = 0.5
_TALL = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789bdfhiklt!?%#")


def label(x, y, s, size, fill="#ffffff", anchor="middle", weight="bold", stroke=None, stroke_width=0, family=FONT):
    """A text centred on (x, y) by its letters' height (left-aligned at x with anchor "start")."""
    height = CAP_HEIGHT if any(c in _TALL for c in s) else X_HEIGHT
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    st = f' stroke="{stroke}" stroke-width="{fmt(stroke_width)}" paint-order="stroke" stroke-linejoin="round"' if stroke else ""
    baseline = y + size * height / 2
    text = (f'<text x="{fmt(x)}" y="{fmt(baseline)}" font-family="{family}" font-size="{fmt(size)}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}"{st}>{s}</text>')
    return f'<g class="label" data-centre="{fmt(x)},{fmt(y)}" data-anchor="{anchor}">{text}</g>'



def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def star(d, cx, cy, r, fill=None, outline=True):
    fill = fill or d.radial([(0, "#fff6b0"), (0.6, "#ffd21f"), (1, "#f29b00")], cy=0.35)
    parts = [path(star_points(cx, cy, r, r * 0.48), fill=fill, stroke="#c46f00" if outline else "none",
                  stroke_width=r * 0.08, stroke_linejoin="round")]
    parts.append(path(star_points(cx - r * 0.08, cy - r * 0.12, r * 0.45, r * 0.2), fill="#ffffff", opacity=0.45))
    return "".join(parts)


# --- bubbles ---------------------------------------------------------------------------

def bubble(d, cx, cy, r, colour="blue", alpha=1.0):
    """A glossy round bubble: dark rim for white text contrast, bright highlight top left."""
    light, main, dark = BUBBLES[colour]
    body = d.radial([(0, light), (0.45, main), (1, dark)], cx=0.4, cy=0.35, r=0.7)
    parts = [
        circle(cx, cy, r, fill=body, stroke=dark, stroke_width=max(1, r * 0.05)),
        circle(cx, cy, r * 0.86, fill="none", stroke="#ffffff", stroke_width=max(0.6, r * 0.03), opacity=0.35),
        ellipse(cx - r * 0.42, cy - r * 0.58, r * 0.28, r * 0.13, fill="#ffffff", opacity=0.85,
                transform=f"rotate(-35 {fmt(cx - r * 0.42)} {fmt(cy - r * 0.58)})"),
        circle(cx - r * 0.72, cy - r * 0.22, r * 0.05, fill="#ffffff", opacity=0.7),
        path(arc_d(cx, cy, r * 0.8, 30, 80), fill="none", stroke="#ffffff", stroke_width=r * 0.05,
             stroke_linecap="round", opacity=0.45),
    ]
    return group(parts, opacity=alpha if alpha < 1 else None)


def clear_bubble(d, cx, cy, r, alpha=1.0):
    """A see-through soap bubble for decoration and the loading overlay."""
    fill = d.radial([(0, "#ffffff", 0.05), (0.75, "#bff3ff", 0.25), (1, "#ffffff", 0.85)], r=0.5)
    parts = [
        circle(cx, cy, r, fill=fill, stroke="#ffffff", stroke_width=max(1, r * 0.06), stroke_opacity=0.9),
        ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.16, fill="#ffffff", opacity=0.9,
                transform=f"rotate(-35 {fmt(cx - r * 0.35)} {fmt(cy - r * 0.4)})"),
        circle(cx + r * 0.45, cy + r * 0.4, r * 0.08, fill="#ffffff", opacity=0.7),
    ]
    return group(parts, opacity=alpha if alpha < 1 else None)


def arc_d(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    return f"M{fmt(x0)},{fmt(y0)} A{fmt(r)},{fmt(r)} 0 {large} 1 {fmt(x1)},{fmt(y1)}"


def coin(d, cx, cy, r, face="star", squash=1.0):
    """A gold coin; squash < 1 turns it edge-on for the spin frames."""
    rx = max(r * abs(squash), r * 0.08)
    rim = d.linear([(0, "#fff2a0"), (0.5, "#ffc21a"), (1, "#c27a00")])
    inner = d.radial([(0, "#fff6c2"), (0.7, "#ffcf33"), (1, "#e59a00")], cx=0.4, cy=0.35)
    parts = [ellipse(cx, cy, rx, r, fill=rim, stroke="#9c5c00", stroke_width=r * 0.06),
             ellipse(cx, cy, rx * 0.78, r * 0.78, fill=inner, stroke="#d18800", stroke_width=r * 0.05)]
    if abs(squash) > 0.35:
        if face == "star":
            parts.append(group([path(star_points(0, 0, r * 0.5, r * 0.23), fill="#fff3b0", stroke="#d18800",
                                     stroke_width=r * 0.04)], transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(abs(squash))} 1)"))
        parts.append(ellipse(cx - rx * 0.35, cy - r * 0.45, rx * 0.25, r * 0.12, fill="#ffffff", opacity=0.7))
    return "".join(parts)


# --- plates and buttons ----------------------------------------------------------------

def plate(d, x, y, w, h, colour="blue", r=None, border=None, gloss=True, alpha=1.0):
    """A rounded, lightly glossy plate; dark enough that white text reads on it."""
    light, main, dark = BUBBLES[colour]
    r = min(w, h) * 0.28 if r is None else r
    bw = border if border is not None else max(2, min(w, h) * 0.06)
    fill = d.linear([(0, light), (0.18, main), (1, dark)])
    parts = [rect(x + bw / 2, y + bw / 2, w - bw, h - bw, r, fill=fill, stroke="#ffffff", stroke_width=bw,
                  opacity=alpha if alpha < 1 else None)]
    if gloss:
        parts.append(rect(x + bw * 1.6, y + bw * 1.4, w - bw * 3.2, (h - bw * 2) * 0.38, max(0, r - bw),
                          fill="#ffffff", opacity=0.22))
    return "".join(parts)


def badge(d, cx, cy, r, icon_name, colour="orange"):
    """A small glossy disc with a white rim and a white icon, stuck on a plate to show what a
    tap there does. Marked so that the art checks find its centre."""
    light, main, dark = BUBBLES[colour]
    body = d.radial([(0, light), (0.55, main), (1, dark)], cx=0.45, cy=0.3, r=0.75)
    rim = max(1.5, r * 0.16)
    parts = [circle(cx, cy, r - rim / 2, fill=body, stroke="#ffffff", stroke_width=rim),
             ellipse(cx, cy - r * 0.45, r * 0.5, r * 0.22, fill="#ffffff", opacity=0.3),
             ICONS[icon_name](cx, cy, r * 0.68, "#ffffff")]
    return f'<g class="badge" data-centre="{fmt(cx)},{fmt(cy)}">{"".join(parts)}</g>'


def window(d, x, y, w, h, r=None, alpha=0.92):
    """A big light panel with a deep-blue frame: the popup and dialog look."""
    r = min(w, h) * 0.08 if r is None else r
    bw = max(4, min(w, h) * 0.025)
    fill = d.linear([(0, "#2fb4ea"), (1, "#0d5ea8")])
    return "".join([
        rect(x + bw / 2, y + bw / 2 + bw, w - bw, h - bw * 2, r, fill="#06325e", opacity=0.35),
        rect(x + bw / 2, y + bw / 2, w - bw, h - bw * 1.5, r, fill=fill, stroke="#ffffff", stroke_width=bw,
             opacity=alpha),
        rect(x + bw * 2, y + bw * 2, w - bw * 4, h * 0.12, r * 0.7, fill="#ffffff", opacity=0.14),
    ])


def round_button(d, cx, cy, r, colour="green", icon=None, icon_colour="#ffffff", pressed=False):
    light, main, dark = BUBBLES[colour]
    body = d.radial([(0, light), (0.55, main), (1, dark)], cx=0.45, cy=0.3, r=0.75)
    off = r * 0.06 if pressed else 0
    parts = [circle(cx, cy + r * 0.06, r * 0.96, fill="#06325e", opacity=0.3),
             circle(cx, cy + off, r * 0.93, fill=body, stroke="#ffffff", stroke_width=r * 0.09)]
    if not pressed:
        parts.append(ellipse(cx, cy - r * 0.45, r * 0.55, r * 0.25, fill="#ffffff", opacity=0.3))
    if icon:
        parts.append(group([ICONS[icon](cx, cy + off, r * 0.5, icon_colour)]))
    if pressed:
        parts.append(circle(cx, cy + off, r * 0.93, fill="#000000", opacity=0.15))
    return "".join(parts)


def pill_button(d, x, y, w, h, text, colour="green", size=None, tag=None):
    """A wide labelled button; tag adds a small coin price under the label. With no text it is
    a plain pill for a label the game draws on it."""
    parts = [rect(x + 2, y + h * 0.08, w - 4, h * 0.92, h * 0.4, fill="#06325e", opacity=0.3),
             plate(d, x, y, w, h * 0.93, colour, r=h * 0.4)]
    # The label fits the button: bold letters of this typeface run about 0.62 of their size.
    size = size or min(h * 0.36, 0.82 * w / (0.62 * max(1, len(text))))
    if tag:
        parts.append(label(x + w / 2, y + h * 0.34, text, size, stroke=BUBBLES[colour][2], stroke_width=size * 0.12))
        tw = w * 0.62
        parts.append(rect(x + (w - tw) / 2, y + h * 0.56, tw, h * 0.28, h * 0.14, fill="#06325e", opacity=0.45))
        parts.append(coin(d, x + (w - tw) / 2 + h * 0.15, y + h * 0.70, h * 0.12))
        parts.append(label(x + w / 2 + h * 0.1, y + h * 0.70, tag, h * 0.19, fill="#fff38a"))
    elif text:
        parts.append(label(x + w / 2, y + h * 0.46, text, size, stroke=BUBBLES[colour][2], stroke_width=size * 0.12))
    return "".join(parts)


def icon_button_picture(size, colour, icon_name):
    """The drawing of a square picture holding one round icon button."""
    return lambda d: d.add(round_button(d, size / 2, size / 2, size / 2 - 2, colour, icon_name))


def pill_picture(w, h, text, colour, size=None, tag=None):
    """The drawing of a picture holding one labelled pill button."""
    return lambda d: d.add(pill_button(d, 0, 0, w, h, text, colour, size=size, tag=tag))


# --- icons: each draws inside a box of half-size s around (cx, cy) ---------------------

def _icon_pause(cx, cy, s, c):
    return rect(cx - s * 0.55, cy - s * 0.7, s * 0.38, s * 1.4, s * 0.12, fill=c) + \
        rect(cx + s * 0.17, cy - s * 0.7, s * 0.38, s * 1.4, s * 0.12, fill=c)


def _icon_play(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.45)},{fmt(cy - s * 0.75)} L{fmt(cx + s * 0.75)},{fmt(cy)} "
                f"L{fmt(cx - s * 0.45)},{fmt(cy + s * 0.75)} Z", fill=c, stroke=c, stroke_width=s * 0.15,
                stroke_linejoin="round")


def _icon_replay(cx, cy, s, c):
    return path(arc_d(cx, cy, s * 0.62, -60, 220), fill="none", stroke=c, stroke_width=s * 0.26,
                stroke_linecap="round") + \
        path(f"M{fmt(cx + s * 0.05)},{fmt(cy - s * 0.95)} L{fmt(cx + s * 0.62)},{fmt(cy - s * 0.62)} "
             f"L{fmt(cx + s * 0.1)},{fmt(cy - s * 0.22)} Z", fill=c, stroke=c, stroke_width=s * 0.1,
             stroke_linejoin="round", transform=f"rotate(8 {fmt(cx)} {fmt(cy)})")


def _icon_home(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.85)},{fmt(cy - s * 0.02)} L{fmt(cx)},{fmt(cy - s * 0.8)} "
                f"L{fmt(cx + s * 0.85)},{fmt(cy - s * 0.02)}", fill="none", stroke=c, stroke_width=s * 0.22,
                stroke_linecap="round", stroke_linejoin="round") + \
        path(f"M{fmt(cx - s * 0.55)},{fmt(cy - s * 0.15)} L{fmt(cx - s * 0.55)},{fmt(cy + s * 0.75)} "
             f"L{fmt(cx - s * 0.15)},{fmt(cy + s * 0.75)} L{fmt(cx - s * 0.15)},{fmt(cy + s * 0.3)} "
             f"L{fmt(cx + s * 0.15)},{fmt(cy + s * 0.3)} L{fmt(cx + s * 0.15)},{fmt(cy + s * 0.75)} "
             f"L{fmt(cx + s * 0.55)},{fmt(cy + s * 0.75)} L{fmt(cx + s * 0.55)},{fmt(cy - s * 0.15)} "
             f"L{fmt(cx)},{fmt(cy - s * 0.6)} Z", fill=c, stroke_linejoin="round")


def _icon_back(cx, cy, s, c):
    return path(f"M{fmt(cx + s * 0.7)},{fmt(cy)} L{fmt(cx - s * 0.45)},{fmt(cy)}", stroke=c,
                stroke_width=s * 0.3, stroke_linecap="round") + \
        path(f"M{fmt(cx - s * 0.05)},{fmt(cy - s * 0.55)} L{fmt(cx - s * 0.65)},{fmt(cy)} "
             f"L{fmt(cx - s * 0.05)},{fmt(cy + s * 0.55)}", fill="none", stroke=c, stroke_width=s * 0.3,
             stroke_linecap="round", stroke_linejoin="round")


def _icon_next(cx, cy, s, c):
    return group([_icon_back(cx, cy, s, c)], transform=f"rotate(180 {fmt(cx)} {fmt(cy)})")


def _icon_cross(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.5)},{fmt(cy - s * 0.5)} L{fmt(cx + s * 0.5)},{fmt(cy + s * 0.5)} "
                f"M{fmt(cx + s * 0.5)},{fmt(cy - s * 0.5)} L{fmt(cx - s * 0.5)},{fmt(cy + s * 0.5)}",
                stroke=c, stroke_width=s * 0.3, stroke_linecap="round")


def _icon_check(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.6)},{fmt(cy)} L{fmt(cx - s * 0.15)},{fmt(cy + s * 0.45)} "
                f"L{fmt(cx + s * 0.65)},{fmt(cy - s * 0.5)}", fill="none", stroke=c, stroke_width=s * 0.3,
                stroke_linecap="round", stroke_linejoin="round")


def _icon_gear(cx, cy, s, c):
    teeth = []
    for i in range(8):
        teeth.append(rect(cx - s * 0.16, cy - s * 0.88, s * 0.32, s * 0.4, s * 0.08, fill=c,
                          transform=f"rotate({i * 45} {fmt(cx)} {fmt(cy)})"))
    return "".join(teeth) + circle(cx, cy, s * 0.58, fill=c) + circle(cx, cy, s * 0.24, fill="#000000", opacity=0.25)


def _icon_chart(cx, cy, s, c):
    return "".join(rect(cx + dx * s, cy + s * 0.7 - h * s, s * 0.34, h * s, s * 0.06, fill=c)
                   for dx, h in ((-0.75, 0.7), (-0.17, 1.2), (0.41, 0.95))) + \
        rect(cx - s * 0.85, cy + s * 0.7, s * 1.7, s * 0.14, s * 0.06, fill=c)


def _icon_parent(cx, cy, s, c):
    return circle(cx - s * 0.32, cy - s * 0.45, s * 0.26, fill=c) + \
        path(f"M{fmt(cx - s * 0.8)},{fmt(cy + s * 0.75)} Q{fmt(cx - s * 0.8)},{fmt(cy - s * 0.15)} "
             f"{fmt(cx - s * 0.32)},{fmt(cy - s * 0.15)} Q{fmt(cx + s * 0.16)},{fmt(cy - s * 0.15)} "
             f"{fmt(cx + s * 0.16)},{fmt(cy + s * 0.75)} Z", fill=c) + \
        circle(cx + s * 0.42, cy - s * 0.05, s * 0.2, fill=c) + \
        path(f"M{fmt(cx + s * 0.06)},{fmt(cy + s * 0.75)} Q{fmt(cx + s * 0.06)},{fmt(cy + s * 0.2)} "
             f"{fmt(cx + s * 0.42)},{fmt(cy + s * 0.2)} Q{fmt(cx + s * 0.8)},{fmt(cy + s * 0.2)} "
             f"{fmt(cx + s * 0.8)},{fmt(cy + s * 0.75)} Z", fill=c)


def _icon_mail(cx, cy, s, c):
    return rect(cx - s * 0.8, cy - s * 0.55, s * 1.6, s * 1.1, s * 0.15, fill=c) + \
        path(f"M{fmt(cx - s * 0.7)},{fmt(cy - s * 0.42)} L{fmt(cx)},{fmt(cy + s * 0.1)} L{fmt(cx + s * 0.7)},{fmt(cy - s * 0.42)}",
             fill="none", stroke="#1b6fb3", stroke_width=s * 0.14, stroke_linejoin="round")


def _icon_speech(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.8)},{fmt(cy - s * 0.6)} h{fmt(s * 1.6)} v{fmt(s * 1.0)} h-{fmt(s * 0.9)} "
                f"l-{fmt(s * 0.45)},{fmt(s * 0.4)} v-{fmt(s * 0.4)} h-{fmt(s * 0.25)} Z", fill=c,
                stroke=c, stroke_width=s * 0.12, stroke_linejoin="round") + \
        "".join(circle(cx + dx * s, cy - s * 0.1, s * 0.11, fill="#1b6fb3") for dx in (-0.4, 0, 0.4))


def _icon_grid(cx, cy, s, c):
    return "".join(rect(cx + (i % 2 - 1) * s * 0.85 + s * 0.05, cy + (i // 2 - 1) * s * 0.85 + s * 0.05,
                        s * 0.7, s * 0.7, s * 0.15, fill=c) for i in range(4))


def _icon_lightning(cx, cy, s, c):
    return path(f"M{fmt(cx + s * 0.15)},{fmt(cy - s * 0.9)} L{fmt(cx - s * 0.55)},{fmt(cy + s * 0.12)} "
                f"L{fmt(cx - s * 0.02)},{fmt(cy + s * 0.12)} L{fmt(cx - s * 0.18)},{fmt(cy + s * 0.9)} "
                f"L{fmt(cx + s * 0.58)},{fmt(cy - s * 0.18)} L{fmt(cx + s * 0.05)},{fmt(cy - s * 0.18)} Z",
                fill=c, stroke="#b36b00", stroke_width=s * 0.08, stroke_linejoin="round")


def _icon_speaker(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.8)},{fmt(cy - s * 0.3)} h{fmt(s * 0.4)} l{fmt(s * 0.5)},-{fmt(s * 0.45)} "
                f"v{fmt(s * 1.5)} l-{fmt(s * 0.5)},-{fmt(s * 0.45)} h-{fmt(s * 0.4)} Z", fill=c,
                stroke=c, stroke_width=s * 0.1, stroke_linejoin="round") + \
        path(arc_d(cx + s * 0.15, cy, s * 0.45, -50, 50), fill="none", stroke=c, stroke_width=s * 0.15,
             stroke_linecap="round") + \
        path(arc_d(cx + s * 0.15, cy, s * 0.8, -50, 50), fill="none", stroke=c, stroke_width=s * 0.15,
             stroke_linecap="round")


def _icon_note(cx, cy, s, c):
    return ellipse(cx - s * 0.45, cy + s * 0.55, s * 0.28, s * 0.22, fill=c) + \
        ellipse(cx + s * 0.45, cy + s * 0.4, s * 0.28, s * 0.22, fill=c) + \
        path(f"M{fmt(cx - s * 0.2)},{fmt(cy + s * 0.55)} V{fmt(cy - s * 0.7)} L{fmt(cx + s * 0.7)},{fmt(cy - s * 0.85)} "
             f"V{fmt(cy + s * 0.4)}", fill="none", stroke=c, stroke_width=s * 0.16, stroke_linejoin="round")


def _icon_thumb(cx, cy, s, c):
    return rect(cx - s * 0.8, cy - s * 0.1, s * 0.38, s * 0.9, s * 0.08, fill=c) + \
        path(f"M{fmt(cx - s * 0.3)},{fmt(cy - s * 0.05)} L{fmt(cx - s * 0.05)},{fmt(cy - s * 0.8)} "
             f"Q{fmt(cx + s * 0.25)},{fmt(cy - s * 0.85)} {fmt(cx + s * 0.15)},{fmt(cy - s * 0.25)} "
             f"H{fmt(cx + s * 0.65)} Q{fmt(cx + s * 0.85)},{fmt(cy - s * 0.2)} {fmt(cx + s * 0.75)},{fmt(cy + s * 0.05)} "
             f"L{fmt(cx + s * 0.6)},{fmt(cy + s * 0.7)} Q{fmt(cx + s * 0.55)},{fmt(cy + s * 0.8)} {fmt(cx + s * 0.4)},{fmt(cy + s * 0.8)} "
             f"H{fmt(cx - s * 0.3)} Z", fill=c, stroke=c, stroke_width=s * 0.06, stroke_linejoin="round")


def _icon_bird(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.85)},{fmt(cy - s * 0.1)} Q{fmt(cx - s * 0.4)},{fmt(cy + s * 0.75)} "
                f"{fmt(cx + s * 0.35)},{fmt(cy + s * 0.45)} Q{fmt(cx + s * 0.8)},{fmt(cy + s * 0.15)} "
                f"{fmt(cx + s * 0.65)},{fmt(cy - s * 0.45)} L{fmt(cx + s * 0.9)},{fmt(cy - s * 0.6)} "
                f"L{fmt(cx + s * 0.55)},{fmt(cy - s * 0.62)} Q{fmt(cx + s * 0.2)},{fmt(cy - s * 0.85)} "
                f"{fmt(cx - s * 0.05)},{fmt(cy - s * 0.45)} Q{fmt(cx - s * 0.5)},{fmt(cy - s * 0.45)} "
                f"{fmt(cx - s * 0.85)},{fmt(cy - s * 0.1)} Z", fill=c) + circle(cx + s * 0.38, cy - s * 0.45, s * 0.07, fill="#1b6fb3")


def _icon_share(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.45)},{fmt(cy)} L{fmt(cx + s * 0.45)},{fmt(cy - s * 0.5)} M{fmt(cx - s * 0.45)},{fmt(cy)} "
                f"L{fmt(cx + s * 0.45)},{fmt(cy + s * 0.5)}", stroke=c, stroke_width=s * 0.16) + \
        circle(cx - s * 0.5, cy, s * 0.26, fill=c) + circle(cx + s * 0.5, cy - s * 0.52, s * 0.26, fill=c) + \
        circle(cx + s * 0.5, cy + s * 0.52, s * 0.26, fill=c)


def _icon_star(cx, cy, s, c):
    return path(star_points(cx, cy + s * 0.05, s * 0.9, s * 0.42), fill=c, stroke=c, stroke_width=s * 0.1,
                stroke_linejoin="round")


def _icon_swap(cx, cy, s, c):
    return path(f"M{fmt(cx - s * 0.7)},{fmt(cy - s * 0.3)} H{fmt(cx + s * 0.5)}", stroke=c, stroke_width=s * 0.2,
                stroke_linecap="round") + \
        path(f"M{fmt(cx + s * 0.2)},{fmt(cy - s * 0.65)} L{fmt(cx + s * 0.7)},{fmt(cy - s * 0.3)} L{fmt(cx + s * 0.2)},{fmt(cy + s * 0.05)}",
             fill="none", stroke=c, stroke_width=s * 0.2, stroke_linecap="round", stroke_linejoin="round") + \
        path(f"M{fmt(cx + s * 0.7)},{fmt(cy + s * 0.4)} H{fmt(cx - s * 0.5)}", stroke=c, stroke_width=s * 0.2,
             stroke_linecap="round") + \
        path(f"M{fmt(cx - s * 0.2)},{fmt(cy + s * 0.05)} L{fmt(cx - s * 0.7)},{fmt(cy + s * 0.4)} L{fmt(cx - s * 0.2)},{fmt(cy + s * 0.75)}",
             fill="none", stroke=c, stroke_width=s * 0.2, stroke_linecap="round", stroke_linejoin="round")


def _icon_lock(cx, cy, s, c):
    return path(arc_d(cx, cy - s * 0.15, s * 0.42, 180, 360), fill="none", stroke=c, stroke_width=s * 0.2) + \
        path(f"M{fmt(cx - s * 0.42)},{fmt(cy - s * 0.15)} V{fmt(cy + s * 0.05)} M{fmt(cx + s * 0.42)},{fmt(cy - s * 0.15)} V{fmt(cy + s * 0.05)}",
             stroke=c, stroke_width=s * 0.2) + \
        rect(cx - s * 0.65, cy, s * 1.3, s * 0.9, s * 0.15, fill=c) + circle(cx, cy + s * 0.4, s * 0.13, fill="#5f6b75")


def _icon_pencil(cx, cy, s, c):
    # Drawn upright about its middle, then laid from top right to bottom left: the body, a
    # band below the eraser, the sharpened wood and the lead.
    parts = [rect(-s * 0.24, -s * 0.95, s * 0.48, s * 1.3, s * 0.1, fill=c),
             rect(-s * 0.24, -s * 0.62, s * 0.48, s * 0.12, fill="#000000", opacity=0.25),
             path(f"M{fmt(-s * 0.24)},{fmt(s * 0.38)} L{fmt(s * 0.24)},{fmt(s * 0.38)} L0,{fmt(s * 0.95)} Z", fill=c,
                  stroke=c, stroke_width=s * 0.04, stroke_linejoin="round"),
             path(f"M{fmt(-s * 0.09)},{fmt(s * 0.74)} L{fmt(s * 0.09)},{fmt(s * 0.74)} L0,{fmt(s * 0.95)} Z",
                  fill="#000000", opacity=0.45)]
    return group(parts, transform=f"translate({fmt(cx)} {fmt(cy)}) rotate(45)")


ICONS = {
    "pause": _icon_pause, "play": _icon_play, "replay": _icon_replay, "home": _icon_home,
    "back": _icon_back, "next": _icon_next, "cross": _icon_cross, "check": _icon_check,
    "gear": _icon_gear, "chart": _icon_chart, "parent": _icon_parent, "mail": _icon_mail,
    "speech": _icon_speech, "grid": _icon_grid, "lightning": _icon_lightning,
    "speaker": _icon_speaker, "note": _icon_note, "thumb": _icon_thumb, "bird": _icon_bird,
    "share": _icon_share, "star": _icon_star, "swap": _icon_swap,
    "lock": _icon_lock, "pencil": _icon_pencil,
}


def icon(name, cx, cy, s, colour="#ffffff"):
    return ICONS[name](cx, cy, s, colour)


def strike(cx, cy, s):
    """The red bar over an icon that is switched off."""
    return path(f"M{fmt(cx - s)},{fmt(cy + s)} L{fmt(cx + s)},{fmt(cy - s)}", stroke="#ffffff",
                stroke_width=s * 0.42, stroke_linecap="round") + \
        path(f"M{fmt(cx - s)},{fmt(cy + s)} L{fmt(cx + s)},{fmt(cy - s)}", stroke="#e8322a",
             stroke_width=s * 0.24, stroke_linecap="round")


def pointing_hand(dy=0, line="#0d3b66"):
    """A white-gloved hand, index finger straight up with its tip at (50, 0), in a 100 x 120 box."""
    return group([path("M40,10 Q50,0 60,10 L60,62 L40,62 Z", fill="#ffffff", stroke=line, stroke_width=4,
                       stroke_linejoin="round"),
                  path("M22,60 Q22,48 32,50 L40,52 L40,62 L62,62 Q66,50 74,54 Q84,58 82,70 L82,92 Q80,114 58,116 "
                       "L40,116 Q18,114 18,92 Z", fill="#ffffff", stroke=line, stroke_width=4, stroke_linejoin="round"),
                  path("M60,62 L60,76 M70,56 L70,74 M40,62 L40,72", stroke=line, stroke_width=3,
                       stroke_linecap="round")], transform=f"translate(0 {fmt(dy)})" if dy else None)


def seaweed(x, base, height, sway, colour="#3fbf6a", width=14):
    """A wavy strand of seaweed standing on the seabed."""
    d = f"M{fmt(x)},{fmt(base)}"
    steps = 6
    for i in range(1, steps + 1):
        y = base - height * i / steps
        xx = x + sway * math.sin(i * 1.3) * (i / steps)
        d += f" Q{fmt(xx + sway * 0.6 * (1 if i % 2 else -1))},{fmt(y + height / steps / 2)} {fmt(xx)},{fmt(y)}"
    return path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", opacity=0.9)
