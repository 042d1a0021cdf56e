"""Pictures of the screens around play: home screen (bath tub, shower, player slots), domain
map and level list, score card."""

import math

from registry import anim, still
from svg import (badge, bubble, circle, clear_bubble, coin, ellipse, fmt, group, icon, icon_button_picture, label,
                 path, plate, rect, round_button, star, star_points, window)


# Home screen buttons, then the score card's.
for _name, _size, _colour, _icon in (("settingsBtn0000", 90, "teal", "gear"), ("reportBtn0000", 90, "orange", "chart"),
                                     ("parentBtn0000", 90, "purple", "parent"),
                                     ("feedbackBtn0000", 90, "pink", "speech"), ("moreGames0000", 90, "green", "grid"),
                                     ("nextBtn0000", 130, "green", "next"), ("menuBtn0000", 130, "purple", "home"),
                                     ("replayBtn0000", 130, "orange", "replay")):
    still(_name, _size, _size)(icon_button_picture(_size, _colour, _icon))


@still("title0000", 460, 170)
def title(d):
    letters = "Zumora"
    colours = ["orange", "yellow", "green", "teal", "pink", "purple"]
    for i, ch in enumerate(letters):
        x = 48 + i * 73
        y = 88 + (10 if i % 2 else -8)
        d.add(bubble(d, x, y, 46, colours[i]))
        d.add(label(x, y + 3, ch, 72, stroke="#0d3b66", stroke_width=7))
    d.add(clear_bubble(d, 440, 28, 14), clear_bubble(d, 415, 150, 9), clear_bubble(d, 12, 30, 8))


@anim("gradeSelect", 5, 140, 54)
def grade_select(d, f):
    d.add(plate(d, 0, 0, 140, 54, "orange", r=27, border=4),
          label(70, 28, f"Grade {f + 1}", 26, stroke="#c25e00", stroke_width=3))


@still("tub0000", 500, 220)
def tub(d):
    body = d.linear([(0, "#ffffff"), (0.6, "#d8f3ff"), (1, "#8fd0ee")])
    for i in range(16):
        x = 40 + i * 28
        d.add(clear_bubble(d, x, 52 - (i % 3) * 10, 26 + (i * 7) % 12))
    d.add(path("M20,70 L480,70 Q480,190 380,196 L120,196 Q20,190 20,70 Z", fill=body, stroke="#1b6fb3",
               stroke_width=6, stroke_linejoin="round"),
          rect(10, 62, 480, 22, 11, fill="#ffffff", stroke="#1b6fb3", stroke_width=6),
          path("M130,194 L110,218 M370,194 L390,218", stroke="#1b6fb3", stroke_width=12, stroke_linecap="round"),
          path("M60,96 Q70,150 130,170", fill="none", stroke="#ffffff", stroke_width=10, stroke_linecap="round",
               opacity=0.8))
    for i in range(6):
        d.add(clear_bubble(d, 70 + i * 72, 40 + (i % 2) * 12, 20))


@still("shower0000", 110, 95)
def shower_line(d):
    # The pipe runs from the wall at the top left to the shower head at (68, 67).
    metal = d.linear([(0, "#ffffff"), (0.5, "#b8c7d4"), (1, "#6f8396")], x2=1, y2=1)
    d.add(path("M4,10 L50,10 Q68,10 68,30 L68,70", fill="none", stroke="#4d6275", stroke_width=18,
               stroke_linecap="round", stroke_linejoin="round"),
          path("M4,10 L50,10 Q68,10 68,30 L68,70", fill="none", stroke=metal, stroke_width=12,
               stroke_linecap="round", stroke_linejoin="round"),
          rect(0, 0, 14, 22, 4, fill="#8ea2b4", stroke="#4d6275", stroke_width=3))


@anim("showerHead", 6, 120, 90)
def shower_head(d, f):
    metal = d.linear([(0, "#ffffff"), (0.5, "#c9d6e1"), (1, "#7a8fa2")])
    d.add(path("M30,18 L90,18 L104,48 L16,48 Z", fill=metal, stroke="#4d6275", stroke_width=4, stroke_linejoin="round"),
          rect(50, 2, 20, 20, 5, fill="#8ea2b4", stroke="#4d6275", stroke_width=3))
    for i in range(5):
        d.add(circle(28 + i * 16, 44, 3, fill="#4d6275"))
    if f:
        for i in range(7):
            x = 22 + i * 12.5
            y = 56 + ((f * 9 + i * 7) % 30)
            d.add(circle(x + (i - 3) * f * 0.8, y, 4, fill="#7fe3f0", stroke="#ffffff", stroke_width=1.5))


@anim("user1", 4, 110, 110)
def avatar(d, f):
    if f < 2:  # an empty slot: a see-through bubble with a plus
        d.add(clear_bubble(d, 55, 55, 50),
              circle(55, 55, 30, fill="#ffffff", opacity=0.35),
              path("M55,38 V72 M38,55 H72", stroke="#ffffff", stroke_width=10, stroke_linecap="round"))
        return
    colour = "green" if f == 2 else "purple"
    d.add(bubble(d, 55, 55, 52, colour))
    # A happy little fish face inside the bubble.
    d.add(ellipse(55, 62, 30, 24, fill="#ffd23f" if f == 2 else "#ff8fc7", stroke="#0d3b66", stroke_width=3),
          circle(45, 56, 7, fill="#ffffff", stroke="#0d3b66", stroke_width=2), circle(46, 57, 3.5, fill="#0d3b66"),
          circle(65, 56, 7, fill="#ffffff", stroke="#0d3b66", stroke_width=2), circle(66, 57, 3.5, fill="#0d3b66"),
          path("M46,72 Q55,80 64,72", fill="none", stroke="#0d3b66", stroke_width=3, stroke_linecap="round"),
          path("M52,38 Q55,30 60,38", fill="#ffd23f" if f == 2 else "#ff8fc7", stroke="#0d3b66", stroke_width=2))


# The home screen's edit corner of a filled slot: a 35 x 35 square at (215, 30) of the slot,
# whose plate stands at (90, 5); the pencil badge is centred on it.
EDIT_CORNER_CENTRE = (215 + 35 / 2 - 90, 30 + 35 / 2 - 5)


@still("userOverlay0000", 160, 90)
def user_overlay(d):
    d.add(plate(d, 0, 0, 160, 90, "blue", r=24, border=4), coin(d, 22, 64, 11),
          badge(d, *EDIT_CORNER_CENTRE, 15, "pencil"))


@still("addChild0000", 260, 130)
def add_child(d):
    d.add(plate(d, 0, 0, 240, 100, "yellow", r=30, border=5),
          path("M190,96 L240,128 L215,92 Z", fill="#f5c400", stroke="#ffffff", stroke_width=4, stroke_linejoin="round"),
          label(120, 36, "Tap here to", 26, fill="#7a4d00"), label(120, 68, "add a player!", 26, fill="#7a4d00"))


@anim("popBubble", 4, 130, 130)
def pop_bubble(d, f):
    wob = [1.0, 1.04, 1.0, 0.96][f]
    d.add(group([clear_bubble(d, 0, 0, 58)], transform=f"translate(65 65) scale({wob} {2 - wob})"),
          path(star_points(65, 68, 24, 11), fill="#ffd23f", stroke="#d98f00", stroke_width=3, stroke_linejoin="round"))


@still("gameBtn0000", 170, 165)
def game_btn(d):
    d.add(round_button(d, 85, 78, 74, "teal"))
    # The side game's hero peeking out of the button.
    d.add(group([ellipse(0, 0, 36, 28, fill="#ffd23f", stroke="#0d3b66", stroke_width=4),
                 path("M32,0 L52,-18 L52,18 Z", fill="#ff9326", stroke="#0d3b66", stroke_width=4, stroke_linejoin="round"),
                 circle(-14, -6, 8, fill="#ffffff", stroke="#0d3b66", stroke_width=2), circle(-12, -5, 4, fill="#0d3b66"),
                 path("M-24,10 Q-14,18 -4,10", fill="none", stroke="#0d3b66", stroke_width=3, stroke_linecap="round")],
                transform="translate(78 70)"))
    d.add(rect(100, 120, 62, 32, 12, fill="#06325e", opacity=0.75, stroke="#ffffff", stroke_width=3),
          path(star_points(92, 136, 14, 6), fill="#ffd23f", stroke="#d98f00", stroke_width=2))


# --- domain map and level list ----------------------------------------------------------

@still("MacroIcon0000", 200, 220)
def macro_icon(d):
    d.add(circle(100, 110, 96, fill="#06325e", opacity=0.45, stroke="#ffffff", stroke_width=6))


@still("recoIcon0000", 200, 220)
def reco_icon(d):
    d.add(bubble(d, 100, 110, 96, "gold"))
    d.add(star(d, 100, 96, 46))


@still("Macrofill0000", 200, 200)
def macro_fill(d):
    # A disc, so the water sits inside the round glass whatever its height.
    fill = d.linear([(0, "#7fe3f0"), (1, "#1f7fd1")])
    d.add(circle(100, 100, 100, fill=fill))
    for i in range(6):
        d.add(clear_bubble(d, 30 + i * 30, 160 - (i * 37) % 120, 6 + i % 3 * 2, alpha=0.7))


@anim("wave", 10, 200, 30)
def wave(d, f):
    ph = f / 10 * 2 * math.pi
    pts = " ".join(f"L{fmt(x)},{fmt(15 + 6 * math.sin(x / 200 * 4 * math.pi + ph))}" for x in range(0, 201, 10))
    d.add(path(f"M0,30 {pts} L200,30 Z", fill="#7fe3f0"))
    pts2 = " ".join(f"L{fmt(x)},{fmt(16 + 6 * math.sin(x / 200 * 4 * math.pi + ph))}" for x in range(0, 201, 10))
    d.add(path(f"M0,16 {pts2}", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.8))


@still("MacroOverlay0000", 215, 215)
def macro_overlay(d):
    d.add(circle(107.5, 107.5, 103, fill="none", stroke="#ffffff", stroke_width=8),
          ellipse(70, 55, 40, 20, fill="#ffffff", opacity=0.55, transform="rotate(-35 70 55)"),
          circle(40, 100, 7, fill="#ffffff", opacity=0.6))


def _arrow(prefix, flip):
    @anim(prefix, 2, 80, 80)
    def draw(d, f):
        d.add(round_button(d, 40, 40, 37, "orange" if f == 0 else "grey", "next" if flip else "back"))


_arrow("leftMove", False)
_arrow("rightMove", True)


@anim("microPlaceHolder", 2, 24, 24)
def page_dot(d, f):
    d.add(circle(12, 12, 10, fill="#ffd23f" if f == 0 else "#ffffff", stroke="#0d3b66", stroke_width=2,
                 opacity=1 if f == 0 else 0.6))


@still("MicroIcon0000", 260, 170)
def micro_icon(d):
    d.add(plate(d, 0, 0, 260, 170, "teal", r=36, border=6))
    for x, y, r in ((30, 30, 8), (226, 140, 10), (236, 34, 6)):
        d.add(clear_bubble(d, x, y, r, alpha=0.8))


@still("microBar0000", 220, 26)
def micro_bar(d):
    d.add(rect(0, 0, 220, 26, 13, fill="#06325e", opacity=0.6))


@still("microFill0000", 216, 22)
def micro_fill(d):
    d.add(rect(0, 0, 216, 22, 11, fill="#ffffff"))


@still("microCover0000", 220, 26)
def micro_cover(d):
    d.add(rect(1.5, 1.5, 217, 23, 11.5, fill="none", stroke="#ffffff", stroke_width=3),
          rect(8, 4, 204, 6, 3, fill="#ffffff", opacity=0.35))


@still("lock0000", 60, 70)
def lock(d):
    d.add(icon("lock", 30, 38, 40, "#ffd23f"))


# --- score card ---------------------------------------------------------------------------

@still("ScoreCard0000", 640, 540)
def score_card(d):
    d.add(window(d, 0, 0, 640, 540, r=48))
    d.add(plate(d, 150, -2, 340, 80, "orange", r=40, border=6),
          label(320, 37, "Well done!", 40, stroke="#c25e00", stroke_width=4))
    # The score sits at (245, 205) with the coin at (391, 202); stars at x 91, 256 and 422.
    d.add(rect(140, 160, 320, 90, 45, fill="#06325e", opacity=0.45, stroke="#ffffff", stroke_width=4))
    for x in (91, 256, 422):
        d.add(circle(x, 406, 66, fill="#06325e", opacity=0.45))
        d.add(path(star_points(x, 410, 56, 26), fill="#ffffff", opacity=0.2))
    for x, y, r in ((40, 480, 12), (600, 90, 16), (610, 470, 9)):
        d.add(clear_bubble(d, x, y, r))


@still("scOverlay0000", 190, 768)
def sc_overlay(d):
    fill = d.linear([(0, "#0d5ea8", 0.0), (0.25, "#0d5ea8", 0.85), (1, "#06325e", 0.95)], x2=1, y2=0)
    d.add(rect(0, 0, 190, 768, 0, fill=fill))
    for y in (60, 300, 520, 700):
        d.add(clear_bubble(d, 170, y, 8, alpha=0.7))


@still("coinMC0000", 90, 90)
def coin_mc(d):
    d.add(coin(d, 45, 45, 42))


@still("star0000", 130, 130)
def big_star(d):
    d.add(star(d, 65, 68, 60))


def _sparkle(prefix, size, count):
    @anim(prefix, count, size, size)
    def draw(d, f):
        t = f / count
        s = size / 2 * (0.35 + 0.65 * math.sin(math.pi * t))
        c = size / 2
        d.add(group([path(f"M0,{fmt(-s)} Q{fmt(s * 0.15)},{fmt(-s * 0.15)} {fmt(s)},0 Q{fmt(s * 0.15)},{fmt(s * 0.15)} 0,{fmt(s)} "
                          f"Q{fmt(-s * 0.15)},{fmt(s * 0.15)} {fmt(-s)},0 Q{fmt(-s * 0.15)},{fmt(-s * 0.15)} 0,{fmt(-s)} Z",
                          fill="#ffffff")], transform=f"translate({fmt(c)} {fmt(c)}) rotate({fmt(45 * t)})",
                    opacity=fmt(0.3 + 0.7 * math.sin(math.pi * t))))


_sparkle("FW_star_mc", 70, 12)
_sparkle("FW_star_s_mc", 40, 8)
