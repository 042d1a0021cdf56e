"""Pictures of the side game: terrain, pickups, sea hazards, fish, HUD and popups (atlas
"level1_sp", scope "FG") and the hero's frames (atlas "hero", scope "hero": its "shield" and
"magnet" frames would otherwise meet the pickups "shield0000" and "magnet0000")."""

import math

import functools

import registry
from svg import (circle, clear_bubble, coin, ellipse, fmt, group, icon, icon_button_picture, label, path,
                 pill_picture, plate, pointing_hand, rect, round_button, star_points, window)

still = functools.partial(registry.still, scope="FG")
anim = functools.partial(registry.anim, scope="FG")

ROCK = ("#8a7fb8", "#5e5491", "#3b3466")


def _rock_fill(d):
    return d.linear([(0, ROCK[0]), (0.4, ROCK[1]), (1, ROCK[2])])


def _spots(cx0, cx1, y0, y1, n, seed):
    parts = []
    for i in range(n):
        t = (i * 0.618 + seed) % 1
        u = (i * 0.371 + seed * 0.5) % 1
        parts.append(ellipse(cx0 + (cx1 - cx0) * t, y0 + (y1 - y0) * u, 10 + 12 * u, 6 + 6 * t,
                             fill="#ffffff", opacity=0.08))
    return "".join(parts)


# The hills' surfaces lie about half the hero's body (40) beyond the walls that hold the hero's
# centre, so the hero swims along the rock instead of sinking half into it. Ceiling pieces
# meet at y 57 of the stage, floor pieces at y 652.

@still("hill10000", 900, 360)
def hill_floor_mound(d):
    # Crest at (450, 30) (stage 445); flanks down to y 237 (stage 652) at both ends. Only the
    # surface is outlined: an outline down the sides would show a seam where pieces meet.
    top = "M0,237 C90,237 170,228 250,210 C330,190 370,30 450,30 C530,30 560,185 630,205 C720,230 810,237 900,237"
    d.add(path(top + " L900,360 L0,360 Z", fill=_rock_fill(d)),
          path(top, fill="none", stroke="#2c2650", stroke_width=4),
          path("M40,238 C150,236 250,214 300,180 C360,120 400,40 450,36", fill="none", stroke="#ffffff", stroke_width=6,
               opacity=0.25),
          _spots(220, 680, 250, 340, 14, 0.2))
    for x, base, c in ((300, 175, "#ff7a9c"), (450, 50, "#ffb347"), (600, 185, "#3fbf6a")):
        d.add(path(f"M{x},{base} q-8,-30 -24,-40 M{x},{base} q4,-34 14,-46",
                   fill="none", stroke=c, stroke_width=8, stroke_linecap="round"))


@still("hill20000", 600, 170)
def hill_floor_flat(d):
    sand = d.linear([(0, "#f2d49b"), (1, "#c9a060")])
    d.add(rect(0, 50, 600, 120, 0, fill=sand), rect(0, 48, 600, 8, 0, fill="#fff1cf", opacity=0.7))
    for i in range(12):
        d.add(ellipse(25 + i * 50, 80 + (i * 37) % 80, 6, 3, fill="#b98d4d", opacity=0.5))


@still("hill30000", 900, 320)
def hill_ceiling_bulge(d):
    # Bulge down to (450, 230); both ends at y 57.
    edge = "M900,57 C810,57 720,64 650,84 C560,110 530,230 450,230 C370,230 340,110 250,84 C180,64 90,57 0,57"
    d.add(path("M0,0 L900,0 L" + edge[1:] + " Z", fill=d.linear([(0, ROCK[2]), (0.7, ROCK[1]), (1, ROCK[0])])),
          path(edge, fill="none", stroke="#2c2650", stroke_width=4),
          _spots(200, 700, 10, 50, 12, 0.6))
    for x in (400, 450, 500):
        d.add(path(f"M{x},{fmt(222 if x == 450 else 212)} l-10,22 l20,0 Z", fill="#ffffff", opacity=0.5))


@still("hill40000", 600, 150)
def hill_ceiling_flat(d):
    d.add(rect(0, 0, 600, 60, 0, fill=d.linear([(0, ROCK[2]), (1, ROCK[1])])),
          rect(0, 53, 600, 7, 0, fill=ROCK[0]), _spots(20, 580, 10, 45, 8, 0.3))


@still("coin0000", 56, 56)
def fg_coin(d):
    d.add(coin(d, 28, 28, 26))


@still("shield0000", 70, 70)
def shield(d):
    d.add(clear_bubble(d, 35, 35, 33),
          path("M35,16 L51,22 Q51,44 35,54 Q19,44 19,22 Z", fill="#3cc6e8", stroke="#ffffff", stroke_width=4,
               stroke_linejoin="round"))


@still("magnet0000", 70, 70)
def magnet(d):
    d.add(path("M16,40 V30 A19,19 0 0 1 54,30 V40", fill="none", stroke="#e8322a", stroke_width=14),
          rect(9, 38, 14, 16, 2, fill="#d5dde5", stroke="#6f8396", stroke_width=2),
          rect(47, 38, 14, 16, 2, fill="#d5dde5", stroke="#6f8396", stroke_width=2),
          path("M24,22 A13,13 0 0 1 46,22", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.6))


@still("bestTag0000", 90, 300)
def best_tag(d):
    d.add(rect(43, 0, 4, 200, 2, fill="#ffffff", opacity=0.8),
          path("M5,200 H85 V280 L45,300 L5,280 Z", fill="#e8322a", stroke="#ffffff", stroke_width=4, stroke_linejoin="round"),
          label(45, 240, "BEST", 26))


def _urchin(d, cx, cy, r, colour, spikes=18):
    parts = []
    for i in range(spikes):
        a = math.radians(i * 360 / spikes)
        parts.append(path(f"M{fmt(cx + r * 0.6 * math.cos(a - 0.12))},{fmt(cy + r * 0.6 * math.sin(a - 0.12))} "
                          f"L{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))} "
                          f"L{fmt(cx + r * 0.6 * math.cos(a + 0.12))},{fmt(cy + r * 0.6 * math.sin(a + 0.12))} Z",
                          fill=colour[2]))
    parts.append(circle(cx, cy, r * 0.62, fill=d.radial([(0, colour[0]), (0.6, colour[1]), (1, colour[2])], cy=0.35)))
    parts.append(circle(cx - r * 0.2, cy - r * 0.1, r * 0.1, fill="#ffffff"))
    parts.append(circle(cx + r * 0.2, cy - r * 0.1, r * 0.1, fill="#ffffff"))
    parts.append(path(f"M{fmt(cx - r * 0.3)},{fmt(cy - r * 0.3)} L{fmt(cx - r * 0.08)},{fmt(cy - r * 0.2)} "
                      f"M{fmt(cx + r * 0.3)},{fmt(cy - r * 0.3)} L{fmt(cx + r * 0.08)},{fmt(cy - r * 0.2)}",
                      stroke="#2b0b0b", stroke_width=r * 0.05, stroke_linecap="round"))
    return "".join(parts)


def _jelly(d, cx, cy, r, colour):
    parts = [path(f"M{fmt(cx - r)},{fmt(cy)} A{fmt(r)},{fmt(r * 0.8)} 0 0 1 {fmt(cx + r)},{fmt(cy)} Z",
                  fill=d.radial([(0, colour[0]), (1, colour[1])], cy=0.8), stroke=colour[2], stroke_width=3)]
    for i in range(6):
        x = cx - r * 0.8 + i * r * 0.32
        parts.append(path(f"M{fmt(x)},{fmt(cy)} q{fmt(r * 0.15)},{fmt(r * 0.4)} 0,{fmt(r * 0.8)} "
                          f"q{fmt(-r * 0.15)},{fmt(r * 0.4)} 0,{fmt(r * 0.8)}", fill="none", stroke=colour[2],
                          stroke_width=4, stroke_linecap="round"))
    parts.append(path(f"M{fmt(cx - r * 0.5)},{fmt(cy - r * 0.2)} l{fmt(r * 0.15)},{fmt(r * 0.1)} "
                      f"M{fmt(cx + r * 0.5)},{fmt(cy - r * 0.2)} l{fmt(-r * 0.15)},{fmt(r * 0.1)}",
                      stroke="#2b0b0b", stroke_width=4, stroke_linecap="round"))
    return "".join(parts)


def _mine(d, cx, cy, r):
    parts = []
    for i in range(8):
        a = math.radians(i * 45)
        parts.append(rect(cx + r * 0.85 * math.cos(a) - r * 0.1, cy + r * 0.85 * math.sin(a) - r * 0.1, r * 0.2, r * 0.2,
                          r * 0.05, fill="#ffcc00", stroke="#3b3b3b", stroke_width=2))
        parts.append(path(f"M{fmt(cx)},{fmt(cy)} L{fmt(cx + r * 0.85 * math.cos(a))},{fmt(cy + r * 0.85 * math.sin(a))}",
                          stroke="#3b3b3b", stroke_width=r * 0.12))
    parts.append(circle(cx, cy, r * 0.7, fill=d.radial([(0, "#9aa5ad"), (1, "#2f3840")], cy=0.35), stroke="#1c2227",
                        stroke_width=3))
    parts.append(circle(cx, cy, r * 0.25, fill="#e8322a", stroke="#ffffff", stroke_width=3))
    return "".join(parts)


def _anemone(d, cx, base, w, colour):
    parts = []
    for i in range(9):
        a = math.radians(-160 + i * 17.5)
        parts.append(path(f"M{fmt(cx)},{fmt(base - w * 0.2)} q{fmt(w * 0.25 * math.cos(a))},{fmt(w * 0.3 * math.sin(a))} "
                          f"{fmt(w * 0.55 * math.cos(a))},{fmt(w * 0.55 * math.sin(a))}", fill="none",
                          stroke=colour[1], stroke_width=w * 0.08, stroke_linecap="round"))
        parts.append(circle(cx + w * 0.55 * math.cos(a), base - w * 0.2 + w * 0.55 * math.sin(a), w * 0.05,
                            fill="#fff27a"))
    parts.append(ellipse(cx, base - w * 0.12, w * 0.3, w * 0.14, fill=colour[2]))
    return "".join(parts)


def _shell(d, cx, cy, r):
    parts = [path(f"M{fmt(cx - r)},{fmt(cy + r * 0.4)} Q{fmt(cx)},{fmt(cy - r * 1.2)} {fmt(cx + r)},{fmt(cy + r * 0.4)} Z",
                  fill="#c47b4a", stroke="#5a2d12", stroke_width=3)]
    for i in range(7):
        a = math.radians(200 + i * 23)
        parts.append(path(f"M{fmt(cx + r * 0.6 * math.cos(a))},{fmt(cy + r * 0.3 + r * 0.6 * math.sin(a))} "
                          f"L{fmt(cx + r * 1.15 * math.cos(a))},{fmt(cy + r * 0.3 + r * 1.15 * math.sin(a))}",
                          stroke="#f4e3c8", stroke_width=r * 0.12, stroke_linecap="round"))
    return "".join(parts)


RED = ("#ffb3ad", "#f0433a", "#a3150f")
PURPLE = ("#dcc2ff", "#9b5de5", "#5b2a9e")
PINK = ("#ffc6e4", "#f25caa", "#a8216a")
GREEN = ("#d8ff9f", "#7ac943", "#3d7a17")

# Hazards: large pictures with a small dangerous core are drawn with their core in the middle.
ENEMIES = {
    "enemy10000": (200, 200, lambda d: _urchin(d, 100, 100, 95, PURPLE, 24)),
    "enemy20000": (180, 220, lambda d: _jelly(d, 90, 80, 80, PINK)),
    "enemy30000": (110, 110, lambda d: _urchin(d, 55, 55, 52, RED, 14)),
    "enemy40000": (220, 130, lambda d: _urchin(d, 70, 65, 62, GREEN, 16) + _urchin(d, 155, 70, 58, GREEN, 16)),
    "enemy50000": (180, 180, lambda d: _mine(d, 90, 90, 85)),
    "enemy70000": (220, 140, lambda d: _anemone(d, 110, 140, 200, PINK)),
    "enemy80000": (200, 200, lambda d: _jelly(d, 100, 80, 90, PURPLE)),
    "enemy90000": (220, 140, lambda d: _shell(d, 110, 80, 95)),
    "enemy100000": (200, 200, lambda d: _mine(d, 100, 100, 92)),
}


def _enemy(name, w, h, fn):
    @still(name, w, h)
    def draw(d):
        d.add(fn(d))


for _n, (_w, _h, _f) in ENEMIES.items():
    _enemy(_n, _w, _h, _f)


FISH = {
    "enemyfish2": ("#ff9326", "#c25e00", "#ffffff"),
    "enemyfish3": ("#9b5de5", "#5b2a9e", "#ffd23f"),
    "enemyfish4": ("#43b929", "#1f7010", "#fff27a"),
    "enemyfish5": ("#f0433a", "#a3150f", "#ffe0b2"),
}


def _fish(prefix, colours, spiky):
    @anim(prefix, 6, 110, 70)
    def draw(d, f):
        main, dark, stripe = colours
        wag = 10 * math.sin(f / 6 * 2 * math.pi)
        d.add(path(f"M82,35 L108,{fmt(12 + wag)} L108,{fmt(58 + wag)} Z", fill=dark, stroke=dark, stroke_width=2,
                   stroke_linejoin="round"))
        if spiky:
            d.add(path("M30,10 L38,0 L46,8 L54,0 L62,8 L70,2 L74,14 Z", fill=dark))
        d.add(ellipse(47, 35, 42, 26, fill=d.linear([(0, main), (1, dark)]), stroke=dark, stroke_width=3),
              path("M52,11 Q58,35 52,59", fill="none", stroke=stripe, stroke_width=6, opacity=0.8),
              circle(22, 28, 9, fill="#ffffff", stroke=dark, stroke_width=2), circle(20, 29, 4.5, fill="#111"),
              path("M14,18 L30,22", stroke="#111", stroke_width=3, stroke_linecap="round"),
              path("M8,44 Q14,40 20,44", fill="none", stroke="#111", stroke_width=3, stroke_linecap="round"),
              path(f"M50,48 q6,{fmt(8 + wag * 0.3)} 16,6", fill=dark))


for _i, (_p, _c) in enumerate(FISH.items()):
    _fish(_p, _c, _i % 2 == 1)


@still("duck0000", 80, 80)
def duck(d):
    d.add(ellipse(44, 54, 30, 20, fill="#ffd23f", stroke="#c28a00", stroke_width=3),
          circle(30, 30, 17, fill="#ffd23f", stroke="#c28a00", stroke_width=3),
          path("M12,30 L1,34 L12,38 Z", fill="#ff9326", stroke="#c25e00", stroke_width=2, stroke_linejoin="round"),
          circle(26, 26, 3.5, fill="#0d3b66"), path("M42,50 Q54,44 62,54", fill="none", stroke="#c28a00", stroke_width=3))


@still("pauseBtn0000", 80, 80)
def fg_pause(d):
    d.add(round_button(d, 40, 40, 38, "orange", "pause"))


@still("scoreBar0000", 210, 80)
def score_bar(d):
    d.add(plate(d, 0, 0, 210, 80, "blue", r=36, border=5))


@still("coinBar0000", 230, 110)
def coin_bar(d):
    d.add(plate(d, 0, 0, 230, 110, "blue", r=30, border=5), coin(d, 40, 32, 20))


@still("boost0000", 80, 80)
def boost(d):
    d.add(round_button(d, 38, 38, 36, "purple", "lightning", "#ffd23f"),
          circle(65, 66, 13, fill="#ffffff", stroke="#5b2a9e", stroke_width=3))


@still("barBG0000", 200, 50)
def bar_bg(d):
    # The fill is anchored at (50, 20); the track holds it whether it hangs from or centres on y 20.
    d.add(rect(44, 11, 152, 24, 12, fill="#06325e", opacity=0.7, stroke="#ffffff", stroke_width=3),
          circle(29, 25, 23, fill="#0d5ea8", stroke="#ffffff", stroke_width=4))


@still("shieldBar0000", 140, 12)
def shield_bar(d):
    d.add(rect(0, 0, 140, 12, 6, fill="#3cc6e8"))


@still("magnetBar0000", 140, 12)
def magnet_bar(d):
    d.add(rect(0, 0, 140, 12, 6, fill="#f0433a"))


@anim("playerIcon", 4, 280, 220)
def player_icon(d, f):
    chosen = f % 2 == 1
    colour = "green" if f < 2 else "purple"
    d.add(plate(d, 0, 0, 280, 220, colour, r=36, border=8 if chosen else 4, alpha=1 if chosen else 0.75))
    if chosen:
        d.add(rect(2, 2, 276, 216, 36, fill="none", stroke="#ffd23f", stroke_width=6))
    d.add(rect(24, 58, 160, 42, 18, fill="#06325e", opacity=0.45), rect(24, 102, 160, 42, 18, fill="#06325e", opacity=0.45))
    d.add(group([icon("lightning", 0, 0, 18, "#ffd23f")], transform="translate(162 79)"), coin(d, 162, 123, 15))
    # Counts are written left-aligned in 90-wide boxes centred on (80, 76) and (80, 120), so
    # they start at x 35 and the icons stand at the rows' right ends; the name is centred on
    # (215, 170).
    d.add(rect(158, 148, 114, 44, 20, fill="#06325e", opacity=0.6, stroke="#ffffff", stroke_width=3))
    # A small fish avatar in the top right.
    d.add(circle(228, 54, 36, fill="#ffffff", opacity=0.3),
          ellipse(228, 56, 24, 18, fill="#ffd23f" if f < 2 else "#ff8fc7", stroke="#0d3b66", stroke_width=3),
          circle(220, 52, 4, fill="#0d3b66"), path("M218,64 Q226,70 234,64", fill="none", stroke="#0d3b66", stroke_width=3))


@still("tutLine0000", 300, 100)
def tut_line(d):
    # A gentle rise: the guide stands 40 above the hero, just under "TAP TO SWIM".
    d.add(path("M10,92 Q150,92 276,58", fill="none", stroke="#ffffff", stroke_width=8, stroke_dasharray="2 18",
               stroke_linecap="round"),
          path("M296,51 L270,43 L277,71 Z", fill="#ffffff"))


@anim("tutHand", 6, 100, 120)
def tut_hand(d, f):
    # The finger taps: it dips and a ring shows at the bottom of the tap.
    d.add(pointing_hand(dy=[0, 3, 7, 10, 7, 3][f]))
    if f in (3, 4):
        d.add(circle(50, 8, 10, fill="none", stroke="#ffd23f", stroke_width=4))


@still("startPanel0000", 700, 560)
def start_panel(d):
    d.add(window(d, 0, 0, 700, 560, r=44), rect(24, 30, 340, 500, 30, fill="#06325e", opacity=0.3))


# Labelled buttons: the labels and prices are part of the pictures.
for _name, _w, _h, _text, _colour, _tag in (
        ("buyPlayBtn0000", 260, 120, "PLAY", "green", "10 coins"),
        ("buyBoostBtn0000", 260, 120, "BOOST", "purple", "10 coins"),
        ("buyMenuBtn0000", 260, 120, "MENU", "orange", None),
        ("scorecard_play0000", 220, 110, "PLAY AGAIN", "green", "10 coins"),
        ("scorecard_boost0000", 220, 110, "BOOST", "purple", "10 coins"),
        ("scorecard_menu0000", 220, 110, "MENU", "orange", None)):
    still(_name, _w, _h)(pill_picture(_w, _h, _text, _colour, tag=_tag))

for _name, _colour, _icon in (("platform_cont_btn0000", "green", "play"),
                              ("platform_replay_btn0000", "orange", "replay"),
                              ("platform_menu_btn0000", "purple", "home")):
    still(_name, 150, 150)(icon_button_picture(150, _colour, _icon))


@still("scorecard_boostlabel0000", 200, 80)
def boost_label(d):
    d.add(plate(d, 0, 0, 200, 80, "purple", r=36, border=5), icon("lightning", 38, 40, 22, "#ffd23f"))


@still("bubbleParticle0000", 16, 16)
def bubble_particle(d):
    d.add(clear_bubble(d, 8, 8, 7))


# --- the hero: a round little fish in a diving mask, facing right, 140 x 125 -------------

def _hero(d, f, count, tilt=0.0, kick=1.0, aura=None, shield=False, magnet=False, dazed=False):
    t = f / count * 2 * math.pi
    wag = math.sin(t) * 14 * kick
    fin = math.sin(t + 1) * 10 * kick
    parts = []
    if aura:
        colour, strength = aura
        parts.append(ellipse(68, 64, 66, 56, fill=d.radial([(0, colour, 0), (0.6, colour, 0.25 * strength),
                                                              (1, colour, 0)])))
        for i in range(4):
            y = 30 + i * 22
            ln = 30 + 15 * math.sin(t + i)
            parts.append(path(f"M{fmt(6)},{fmt(y)} h{fmt(ln)}", stroke=colour, stroke_width=5, stroke_linecap="round",
                              opacity=fmt(0.8 * strength)))
    body = d.radial([(0, "#fff3a8"), (0.6, "#ffc928"), (1, "#e08a00")], cx=0.55, cy=0.35)
    parts.append(path(f"M36,62 L10,{fmt(40 + wag)} L14,{fmt(86 + wag)} Z", fill="#ff9326", stroke="#0d3b66",
                      stroke_width=4, stroke_linejoin="round"))
    parts.append(ellipse(74, 64, 44, 40, fill=body, stroke="#0d3b66", stroke_width=4))
    parts.append(path(f"M66,28 Q80,{fmt(10 - fin * 0.3)} 96,28", fill="#ff9326", stroke="#0d3b66", stroke_width=4))
    parts.append(path(f"M70,78 q12,{fmt(14 + fin)} 26,4", fill="#ff9326", stroke="#0d3b66", stroke_width=4,
                      stroke_linejoin="round"))
    # Diving mask with a big friendly eye.
    parts.append(rect(80, 40, 34, 28, 12, fill="#bff3ff", stroke="#0d3b66", stroke_width=4))
    if dazed:
        parts.append(path("M90,48 l10,10 M100,48 l-10,10", stroke="#0d3b66", stroke_width=4, stroke_linecap="round"))
    else:
        parts.append(circle(98, 54, 7, fill="#0d3b66"))
        parts.append(circle(100, 51, 2.5, fill="#ffffff"))
    parts.append(path("M66,42 Q58,60 66,70", fill="none", stroke="#0d3b66", stroke_width=3))
    parts.append(path("M96,82 Q104,88 112,80" if not dazed else "M96,86 Q104,80 112,86", fill="none",
                      stroke="#0d3b66", stroke_width=4, stroke_linecap="round"))
    parts.append(ellipse(60, 46, 12, 6, fill="#ffffff", opacity=0.6, transform="rotate(-30 60 46)"))
    if magnet:
        parts.append(group([path("M-10,6 V0 A10,10 0 0 1 10,0 V6", fill="none", stroke="#e8322a", stroke_width=7),
                            rect(-14, 4, 8, 8, 1, fill="#d5dde5"), rect(6, 4, 8, 8, 1, fill="#d5dde5")],
                           transform=f"translate(122 {fmt(96 + fin * 0.3)}) rotate(20)"))
        for i in range(2):
            r = 12 + ((f * 4 + i * 9) % 18)
            parts.append(path(f"M{fmt(122 + r)},{fmt(106 - r * 0.4)} a{fmt(r)},{fmt(r)} 0 0 1 {fmt(-r * 0.6)},{fmt(r * 0.9)}",
                              fill="none", stroke="#ff6b6b", stroke_width=3, opacity=0.7))
    if dazed:
        for i in range(3):
            a = t + i * 2.1
            parts.append(path(star_points(74 + 30 * math.cos(a), 18 + 8 * math.sin(a), 8, 3.5), fill="#ffd23f",
                              stroke="#d98f00", stroke_width=1.5))
    out = group(parts, transform=f"rotate({fmt(tilt)} 70 62)") if tilt else "".join(parts)
    if shield:
        out += clear_bubble(d, 70, 62, 60, alpha=0.85)
    return out


HERO = {
    "idle": dict(count=20, kick=0.4),
    "fly": dict(count=12, tilt=-12, kick=1.3),
    "thunder1": dict(count=10, kick=1.5, aura=("#ffe066", 1.0)),
    "thunder2": dict(count=10, kick=0.8, aura=("#ffe066", 0.45)),
    "shield": dict(count=12, kick=0.8, shield=True),
    "magnet": dict(count=12, kick=0.8, magnet=True),
    "ms": dict(count=12, kick=0.8, shield=True, magnet=True),
    "hit": dict(count=10, tilt=35, kick=0.2, dazed=True),
}


def _hero_anim(prefix, opts):
    count = opts["count"]
    kw = {k: v for k, v in opts.items() if k != "count"}

    @registry.anim(prefix, count, 140, 125, scope="hero")
    def draw(d, f):
        d.add(_hero(d, f, count, **kw))


for _p, _o in HERO.items():
    _hero_anim(_p, _o)
