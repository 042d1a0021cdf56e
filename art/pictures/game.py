"""Pictures of a level: bubbles, the question panel's pieces, the time bar, HUD, pause menu,
the pop burst and the demonstration hand."""

import math

from registry import anim, still
from svg import (bubble, circle, clear_bubble, coin, ellipse, fmt, group, icon_button_picture, label, path,
                 plate, pointing_hand, rect, round_button, star_points)

COLOURS = ["orange", "purple", "red", "pink", "yellow", "green"]


# Answer bubbles: one frame each (the clips are stopped on frame 0), 180 across.
def _bubble_anim(colour):
    @anim(colour, 1, 180, 180)
    def draw(d, f):
        d.add(bubble(d, 90, 90, 86, colour))


for _c in COLOURS:
    _bubble_anim(_c)


@anim("goldCoin", 1, 180, 180)
def gold_coin_bubble(d, f):
    d.add(bubble(d, 90, 90, 86, "gold"), coin(d, 90, 92, 46))


@anim("singleBubble", 1, 60, 60)
def single_bubble(d, f):
    d.add(clear_bubble(d, 30, 30, 27))


@anim("popMC", 12, 200, 200)
def pop_burst(d, f):
    t = (f + 1) / 12
    fade = max(0.0, 1 - t ** 1.3)
    ring = 30 + 65 * t
    d.add(circle(100, 100, ring, fill="none", stroke="#ffffff", stroke_width=max(1, 10 * (1 - t)), opacity=fade))
    for i in range(10):
        a = math.radians(i * 36 + 12)
        r = 25 + 70 * t ** 0.8
        size = 9 * (1 - t) + 2
        colour = ["#bff3ff", "#ffffff", "#ffe066", "#7fe3f0"][i % 4]
        d.add(circle(100 + r * math.cos(a), 100 + r * math.sin(a), size, fill=colour, opacity=fade))
    for i in range(5):
        a = math.radians(i * 72 + 40)
        r = 15 + 55 * t
        s = 10 * (1 - t) + 3
        d.add(path(star_points(100 + r * math.cos(a), 100 + r * math.sin(a), s, s * 0.45), fill="#fff27a",
                   opacity=fade))
    if f < 3:
        d.add(circle(100, 100, 40 - f * 10, fill="#ffffff", opacity=0.6 - f * 0.2))


@anim("goldcoinblast", 10, 220, 220)
def gold_coin_blast(d, f):
    t = (f + 1) / 10
    fade = max(0.0, 1 - t ** 1.5)
    d.add(circle(110, 110, 30 + 75 * t, fill="none", stroke="#ffe066", stroke_width=12 * (1 - t) + 1, opacity=fade))
    for i in range(8):
        a = math.radians(i * 45 + 20)
        r = 20 + 80 * t
        d.add(group([coin(d, 0, 0, 12 * (1 - t * 0.5), squash=math.cos(f + i))],
                    transform=f"translate({fmt(110 + r * math.cos(a))} {fmt(110 + r * math.sin(a))})", opacity=fade))
    for i in range(8):
        a = math.radians(i * 45)
        r = 10 + 95 * t
        d.add(path(star_points(110 + r * math.cos(a), 110 + r * math.sin(a), 9 * (1 - t) + 2, 4 * (1 - t) + 1),
                   fill="#ffffff", opacity=fade))


# --- question panel ----------------------------------------------------------------------

@still("inputOverlay0000", 820, 90)
def input_overlay(d):
    d.add(plate(d, 0, 0, 820, 90, "blue", r=40))
    for x in (30, 790):
        d.add(clear_bubble(d, x, 45, 12, alpha=0.7))


@still("symbolOverlay0000", 70, 65)
def symbol_overlay(d):
    d.add(plate(d, 0, 0, 70, 65, "teal", r=16, border=4))


@anim("ImageDisplay", 4, 60, 60)
def image_display(d, f):
    if f == 0:  # starfish
        d.add(path(star_points(30, 32, 27, 12), fill="#ff8a3d", stroke="#c2410c", stroke_width=2.5,
                   stroke_linejoin="round"))
        for a in range(5):
            ang = math.radians(-90 + a * 72)
            d.add(circle(30 + 12 * math.cos(ang), 32 + 12 * math.sin(ang), 2, fill="#ffe0b2"))
    elif f == 1:  # fish
        body = d.linear([(0, "#8fd3ff"), (1, "#1f7fd1")])
        d.add(path("M52,30 L60,18 L60,42 Z", fill="#1f7fd1"),
              ellipse(30, 30, 24, 16, fill=body, stroke="#0d4f94", stroke_width=2),
              circle(17, 26, 4, fill="#ffffff"), circle(16, 26, 2, fill="#0d3b66"),
              path("M28,16 Q36,8 42,17", fill="#1f7fd1"))
    elif f == 2:  # shell
        d.add(path("M8,46 Q30,-2 52,46 Z", fill="#ffc9de", stroke="#d6457f", stroke_width=2.5, stroke_linejoin="round"))
        for x in (16, 23, 30, 37, 44):
            d.add(path(f"M30,46 L{x},14", stroke="#d6457f", stroke_width=1.6))
        d.add(rect(22, 44, 16, 10, 3, fill="#ff9fc3", stroke="#d6457f", stroke_width=2))
    else:  # crab
        d.add(ellipse(30, 36, 20, 13, fill="#f0433a", stroke="#a3150f", stroke_width=2),
              circle(14, 16, 7, fill="#f0433a", stroke="#a3150f", stroke_width=2),
              circle(46, 16, 7, fill="#f0433a", stroke="#a3150f", stroke_width=2),
              path("M20,28 L16,22 M40,28 L44,22", stroke="#a3150f", stroke_width=2.5),
              circle(24, 28, 4, fill="#ffffff"), circle(36, 28, 4, fill="#ffffff"),
              circle(24, 28, 2, fill="#222"), circle(36, 28, 2, fill="#222"),
              path("M14,44 L6,52 M20,47 L14,56 M46,44 L54,52 M40,47 L46,56", stroke="#a3150f", stroke_width=3,
                   stroke_linecap="round"))


# The fraction bar: a 4 px stroke on whole pixels in the middle of a picture as tall as the
# gap the fraction layouts leave between numerator and denominator, so the stroke falls
# halfway between the two numbers.
@still("divSymbol0000", 40, 22)
def div_symbol(d):
    d.add(rect(0, 9, 40, 4, 2, fill="#ffffff"))


@still("numberLine0000", 940, 26)
def number_line(d):
    d.add(rect(6, 8, 928, 10, 5, fill="#06325e", opacity=0.35),
          rect(6, 6, 928, 10, 5, fill="#ffffff"),
          path("M0,11 L16,1 L16,21 Z", fill="#ffffff"), path("M940,11 L924,1 L924,21 Z", fill="#ffffff"))


# The chart's columns reach below its digit row (which the layout puts 85 design units under
# the chart's middle, at 0.6 scale) so the digits stand inside them; the headings picture
# lays its heading strip over the columns' top ends.
CHART_COLUMN_H = 340


def _column(d, colour):
    d.add(plate(d, 0, 0, 100, CHART_COLUMN_H, colour, r=22, border=5))


@still("blueBar0000", 100, CHART_COLUMN_H)
def blue_bar(d):
    _column(d, "blue")


@still("yellowBar0000", 100, CHART_COLUMN_H)
def yellow_bar(d):
    _column(d, "yellow")


# One word a heading, in one line; the longest words are drawn smaller to fit their column
# (their width at the heading size: "Hundredths" 125, "Thousands" 115 of 104).
HEADING_SIZE = 22
HEADING_FIT = {"Hundredths": 0.83, "Thousands": 0.9}


def _headings(d, words):
    top = 16
    d.add(rect(0, top, 560, 340 - top, 24, fill="#06325e", opacity=0.25))
    d.add(rect(0, top, 560, 78, 24, fill="#0d5ea8", stroke="#ffffff", stroke_width=3))
    for i, w in enumerate(words):
        x = 56 + 112 * i
        d.add(label(x, top + 39, w, HEADING_SIZE * HEADING_FIT.get(w, 1), fill="#fffb8d"))
        if i:
            d.add(rect(x - 57, top + 84, 2, 250 - top, 1, fill="#ffffff", opacity=0.4))


@still("wholeText0000", 560, 340)
def whole_text(d):
    _headings(d, ["Ten Th.", "Thousands", "Hundreds", "Tens", "Ones"])


@still("decimalText0000", 560, 340)
def decimal_text(d):
    _headings(d, ["Hundreds", "Tens", "Ones", "Tenths", "Hundredths"])


@still("decPoint0000", 18, 18)
def dec_point(d):
    d.add(circle(9, 9, 8, fill="#ffffff", stroke="#0d3b66", stroke_width=1.5))


def _cube(d, x, y, s, colour=("#9ee86b", "#55c42b", "#2f8a12")):
    light, main, dark = colour
    return rect(x, y, s, s, s * 0.12, fill=main, stroke=dark, stroke_width=max(1, s * 0.06)) + \
        rect(x + s * 0.15, y + s * 0.12, s * 0.7, s * 0.25, s * 0.08, fill=light, opacity=0.8)


@still("unitBlock0000", 40, 40)
def unit_block(d):
    d.add(_cube(d, 1, 1, 38, ("#ffe38a", "#ffbe1a", "#b36b00")))


@still("tenBlock0000", 38, 220)
def ten_block(d):
    for i in range(10):
        d.add(rect(1, 1 + i * 21.8, 36, 21.8, 3, fill="#2a8fe0", stroke="#0f4f94", stroke_width=2))
    d.add(rect(6, 4, 8, 212, 4, fill="#ffffff", opacity=0.3))


@still("hundredBlock0000", 200, 93)
def hundred_block(d):
    # A flat seen from above at a slant: a parallelogram grid with a front edge.
    top = "M40,2 L198,2 L160,78 L2,78 Z"
    d.add(path("M2,78 L160,78 L160,91 L2,91 Z", fill="#b3246b", stroke="#6e0f3e", stroke_width=2),
          path("M160,78 L198,2 L198,15 L160,91 Z", fill="#d63d86", stroke="#6e0f3e", stroke_width=2),
          path(top, fill="#f25caa", stroke="#6e0f3e", stroke_width=2))
    for i in range(1, 10):
        x0 = 40 + 15.8 * i
        d.add(path(f"M{fmt(x0)},2 L{fmt(x0 - 38)},78", stroke="#6e0f3e", stroke_width=1, opacity=0.6))
        y = 2 + 7.6 * i
        xl = 40 - 3.8 * i
        d.add(path(f"M{fmt(xl)},{fmt(y)} L{fmt(xl + 158)},{fmt(y)}", stroke="#6e0f3e", stroke_width=1, opacity=0.6))


@still("gsOverlay0000", 600, 300)
def gs_overlay(d):
    d.add(plate(d, 0, 0, 600, 300, "blue", r=70, border=10))


# A number-line label's pin: the label's text stands in its head (centred 45 down), its tip
# touches the line 10 below the label's position.
@still("guide0000", 76, 100)
def guide(d):
    d.add(path("M38,98 L12,68 A34.7,34.7 0 1 1 64,68 Z", fill="#1e6fc8", stroke="#ffffff", stroke_width=3,
               stroke_linejoin="round"))


@still("bubGuide0000", 110, 110)
def bub_guide(d):
    d.add(circle(55, 55, 50, fill="#ffffff", fill_opacity=0.15, stroke="#ffffff", stroke_width=5,
                 stroke_dasharray="14 10"))


# --- heads-up display, time bar ----------------------------------------------------------

@still("scoreCoin0000", 45, 45)
def score_coin(d):
    d.add(coin(d, 22.5, 22.5, 21))


@still("scoreOverlay0000", 170, 60)
def score_overlay(d):
    d.add(plate(d, 12, 4, 158, 52, "blue", r=26, border=4), coin(d, 28, 30, 24))


# The time bar's frame, back panel and fill share one geometry: the bar's view origin lies at
# (65, 5) inside the frame; the bar fills x 80..110, y 25..301; the dial is centred at (105, 50).
_TUBE = (72, 30, 46, 280)


@still("timeBarbackBG0000", 175, 320)
def time_bar_back(d):
    x, y, w, h = _TUBE
    d.add(rect(x, y, w, h, 23, fill="#06325e", opacity=0.85), circle(105, 50, 55, fill="#06325e", opacity=0.85))


@still("timeBar0000", 30, 276)
def time_bar(d):
    fill = d.linear([(0, "#b6ff8a"), (0.5, "#4cd13a"), (1, "#1e9a2a")], x2=1, y2=0)
    d.add(rect(0, 0, 30, 276, 13, fill=fill), rect(5, 6, 7, 264, 3.5, fill="#ffffff", opacity=0.45))


@still("timeBarBG0000", 175, 320)
def time_bar_frame(d):
    x, y, w, h = _TUBE
    d.add(rect(x, y, w, h, 23, fill="none", stroke="#ffffff", stroke_width=6),
          rect(x - 3, y - 3, w + 6, h + 6, 26, fill="none", stroke="#0d5ea8", stroke_width=2))
    face = d.radial([(0, "#ffffff"), (0.8, "#e6fbff"), (1, "#9fe3f5")], cy=0.4)
    d.add(circle(105, 50, 53, fill=face, stroke="#0d5ea8", stroke_width=6),
          circle(105, 50, 46, fill="none", stroke="#3cc6e8", stroke_width=3))
    for i in range(12):
        a = math.radians(i * 30)
        d.add(circle(105 + 40 * math.cos(a), 50 + 40 * math.sin(a), 2, fill="#3cc6e8"))
    d.add(clear_bubble(d, 30, 250, 14, alpha=0.8), clear_bubble(d, 45, 205, 9, alpha=0.7),
          clear_bubble(d, 28, 170, 6, alpha=0.6))


@still("pauseBtn0000", 70, 70)
def pause_btn(d):
    d.add(round_button(d, 35, 35, 33, "orange", "pause"))


@still("pauseBtn0001", 70, 70)
def pause_btn_down(d):
    d.add(round_button(d, 35, 35, 33, "orange", "pause", pressed=True))


@still("backBtn0000", 80, 80)
def back_btn(d):
    d.add(round_button(d, 40, 40, 38, "orange", "back"))


@still("pauseOverlay0000", 435, 110)
def pause_overlay(d):
    d.add(plate(d, 0, 4, 435, 100, "blue", r=46, border=6))


for _name, _colour, _icon in (("cont_btn0000", "green", "play"), ("replay_btn0000", "orange", "replay"),
                              ("menu_btn0000", "purple", "home")):
    still(_name, 150, 150)(icon_button_picture(150, _colour, _icon))


@still("finger0000", 100, 120)
def finger(d):
    # The demonstration hand: tip at the top centre, so a quarter turn points it at a bubble.
    d.add(pointing_hand(),
          path("M44,14 Q50,10 56,14", stroke="#3cc6e8", stroke_width=3, fill="none", stroke_linecap="round"),
          rect(28, 104, 44, 14, 6, fill="#3cc6e8", stroke="#0d3b66", stroke_width=3))
