"""Pictures of the report card, the parents' gate and area, the feedback form, the player
form and the settings panel (the atlas "ReportCardAssets")."""

from registry import anim, still
from svg import (circle, coin, group, icon, icon_button_picture, label, pill_picture, plate, rect, star,
                 strike, window)


def _round(name, size, colour, icon_name):
    still(name, size, size)(icon_button_picture(size, colour, icon_name))


def _pill(name, w, h, text, colour, size=None):
    still(name, w, h)(pill_picture(w, h, text, colour, size=size))


# Header.
@still("GradeOverlay0000", 150, 44)
def grade_overlay(d):
    d.add(plate(d, 0, 0, 150, 44, "orange", r=22, border=3))


@still("coinsOverlay0000", 180, 64)
def coins_overlay(d):
    d.add(plate(d, 14, 6, 166, 52, "blue", r=26, border=4), coin(d, 30, 32, 26))


# Narrow enough to stay clear of the Summary chart's axis in every aspect class.
def _tab(prefix, text, icon_name):
    @anim(prefix, 2, 160, 64)
    def draw(d, f):
        colour = "orange" if f == 0 else "blue"
        d.add(plate(d, 0, 0, 160, 64, colour, r=24, border=4),
              icon(icon_name, 28, 32, 14), label(96, 32, text, 22))


_tab("summaryBtn", "Summary", "chart")
_tab("topicsBtn", "Topics", "grid")
_tab("activityBtn", "Activity", "star")


@still("changeChild0000", 200, 64)
def change_child(d):
    d.add(plate(d, 0, 0, 200, 64, "purple", r=30, border=4), icon("swap", 36, 32, 18), label(118, 32, "Switch", 24))


# Summary tab.
@still("summaryBG0000", 780, 130)
def summary_bg(d):
    d.add(plate(d, 0, 0, 780, 130, "blue", r=30, border=5))


# The chart's key, one line each, narrow enough for the chart's top right corner.
@still("mapText0000", 150, 64)
def map_text(d):
    d.add(rect(0, 4, 24, 24, 5, fill="#90cc65", stroke="#ffffff", stroke_width=2), label(34, 16, "Correct", 20, anchor="start"),
          rect(0, 36, 24, 24, 5, fill="#25cfff", stroke="#ffffff", stroke_width=2), label(34, 48, "Score", 20, anchor="start"))


@still("vertiLine0000", 6, 206)
def verti_line(d):
    d.add(rect(0, 0, 6, 206, 3, fill="#ffffff"))


@still("horiLine0000", 740, 6)
def hori_line(d):
    d.add(rect(0, 0, 740, 6, 3, fill="#ffffff"))


def _bar(name, w, h, colour, vertical):
    @still(name, w, h)
    def draw(d):
        fill = d.linear([(0, "#ffffff", 0.5), (0.3, colour), (1, colour)], x2=1 if vertical else 0, y2=0 if vertical else 1)
        d.add(rect(0, 0, w, h, min(w, h) * 0.3, fill=colour), rect(0, 0, w, h, min(w, h) * 0.3, fill=fill))


_bar("correctBar0000", 30, 200, "#90cc65", True)
_bar("percentileBar0000", 30, 200, "#25cfff", True)
_bar("topicCorrectBar0000", 200, 26, "#90cc65", False)
_bar("topicPercentBar0000", 200, 26, "#25cfff", False)


# Topics tab.
@still("topicsBG0000", 800, 100)
def topics_bg(d):
    d.add(rect(0, 0, 800, 100, 24, fill="#06325e", opacity=0.4, stroke="#ffffff", stroke_width=2))


@still("topicBar0000", 320, 72)
def topic_bar(d):
    d.add(plate(d, 0, 0, 320, 72, "orange", r=30, border=4))


def _row(name, top, bottom):
    @still(name, 780, 85)
    def draw(d):
        d.add(rect(0, 0, 780, 85, 0, fill="#0d5ea8", opacity=0.55))
        if top:
            d.add(rect(0, 0, 780, 6, 3, fill="#ffffff", opacity=0.5))
        if bottom:
            d.add(rect(0, 79, 780, 6, 3, fill="#ffffff", opacity=0.5))


_row("topBar0000", True, False)
_row("midBar0000", False, False)
_row("bottomBar0000", False, True)


@still("subTopicBar0000", 300, 60)
def sub_topic_bar(d):
    d.add(plate(d, 0, 0, 300, 60, "teal", r=24, border=3))


# Activity tab.
@still("activityLine0000", 6, 150)
def activity_line(d):
    d.add(rect(0, 0, 6, 150, 3, fill="#ffffff", opacity=0.8))


@still("smallHolder0000", 30, 30)
def small_holder(d):
    d.add(circle(15, 15, 12, fill="#ffd23f", stroke="#ffffff", stroke_width=4))


# The log's rows hold light-blue level names and yellow times: deep and without a gloss band,
# so both read on them.
@still("bigHolder0000", 380, 120)
def big_holder(d):
    d.add(plate(d, 0, 0, 380, 120, "navy", r=26, border=4, gloss=False))


@still("placeHolder0000", 380, 90)
def place_holder(d):
    d.add(plate(d, 0, 0, 380, 90, "navy", r=26, border=4, gloss=False))


@anim("activityStar", 4, 150, 50)
def activity_star(d, f):
    for i in range(3):
        fill = None if i < f else "#06325e"
        d.add(group([star(d, 25 + i * 50, 26, 22, fill=fill, outline=i < f)], opacity=1 if i < f else 0.45))


_round("playBtn0000", 70, "green", "play")


@anim("dateHolder", 2, 90, 90)
def date_holder(d, f):
    d.add(plate(d, 0, 0, 90, 90, "orange" if f else "blue", r=22, border=4))


# Parents' gate.
@still("parentGateOverlay0000", 780, 580)
def gate_overlay(d):
    d.add(window(d, 0, 0, 780, 580, r=40))


@still("PGText0000", 540, 100)
def gate_text(d):
    d.add(label(270, 30, "Grown-ups only!", 40, fill="#fffb8d", stroke="#06325e", stroke_width=4),
          label(270, 78, "Please tap the year you were born.", 26))


_round("crossBtn0000", 70, "red", "cross")


@still("numberButton0000", 110, 110)
def number_button(d):
    d.add(plate(d, 0, 0, 110, 110, "teal", r=30, border=5))


def _digit(n):
    @still(f"numbers000{n}", 30, 50)
    def draw(d):
        d.add(label(15, 25, str(n), 38, stroke="#06325e", stroke_width=3))


for _n in range(10):
    _digit(_n)


# Parents' area.
_round("rateusBtn0000", 130, "yellow", "star")
_round("recommendBtn0000", 130, "green", "share")
_round("fbBtn0000", 130, "blue", "thumb")
_round("twitterBtn0000", 130, "teal", "bird")


@still("emailBox0000", 360, 56)
def email_box(d):
    d.add(rect(2, 2, 356, 52, 16, fill="#ffffff", stroke="#1b6fb3", stroke_width=4), icon("mail", 330, 28, 16, "#3cc6e8"))


_pill("subscribeBtn0000", 200, 64, "Subscribe", "orange", size=24)


@still("guideTxt0000", 760, 70)
def guide_txt(d):
    d.add(rect(0, 0, 760, 70, 30, fill="#06325e", opacity=0.45),
          label(380, 35, "Links open your web browser or e-mail, outside the game.", 22))


def _link(name, text):
    @still(name, 80, 36)
    def draw(d):
        d.add(rect(1, 1, 78, 34, 12, fill="#06325e", opacity=0.5, stroke="#ffffff", stroke_width=2),
              label(40, 18, text, 16))


_link("policyBtn0000", "Privacy")
_link("creditBtn0000", "Credits")


# Feedback form.
# The labels and the two boxes the e-mail and message fields are typed into; the fields lie
# on the classic layer over the boxes.
@still("feedbackText0000", 700, 440)
def feedback_text(d):
    d.add(label(4, 26, "Tell us what you think!", 34, fill="#fffb8d", anchor="start"),
          rect(104, 62, 420, 52, 14, fill="#06325e", opacity=0.35, stroke="#ffffff", stroke_width=2),
          label(4, 88, "E-mail:", 26, anchor="start"), label(4, 118, "Message:", 22, anchor="start"),
          rect(12, 132, 676, 306, 18, fill="#06325e", opacity=0.35, stroke="#ffffff", stroke_width=2))


# Player form.
@still("nickname0000", 200, 50)
def nickname(d):
    d.add(label(100, 25, "Nickname", 32, fill="#fffb8d", stroke="#06325e", stroke_width=3))


@still("gender0000", 200, 50)
def gender(d):
    d.add(label(100, 25, "I am a", 32, fill="#fffb8d", stroke="#06325e", stroke_width=3))


# Dark, so the white letters typed into the nickname field over it stand out.
@still("popUpText0000", 340, 60)
def name_box(d):
    d.add(rect(2, 2, 336, 56, 18, fill="#0b3f73", fill_opacity=0.85, stroke="#ffffff", stroke_width=4))


@anim("genderBtn", 2, 240, 120)
def gender_btn(d, f):
    for i, (text, colour) in enumerate((("Boy", "blue"), ("Girl", "pink"))):
        chosen = i == f
        x = i * 120
        d.add(group([plate(d, x + 6, 6, 108, 108, colour if chosen else "grey", r=30, border=5),
                     label(x + 60, 60, text, 30)], opacity=1 if chosen else 0.7))
        if chosen:
            d.add(circle(x + 100, 18, 15, fill="#43b929", stroke="#ffffff", stroke_width=3), icon("check", x + 100, 18, 11))


# Plain: the player form writes "Start Game" or "Update Details" on it, the settings "Update levels".
_pill("updateBtn0000", 280, 80, "", "green")


# Settings.
@still("settingsBG0000", 620, 600)
def settings_bg(d):
    d.add(window(d, 0, 0, 620, 600, r=40), label(310, 50, "Settings", 40, fill="#fffb8d", stroke="#06325e", stroke_width=4))


def _toggle(prefix, text, icon_name):
    @anim(prefix, 2, 300, 80)
    def draw(d, f):
        d.add(plate(d, 0, 0, 300, 80, "teal" if f == 0 else "grey", r=36, border=4),
              icon(icon_name, 44, 40, 22), label(180, 40, f"{text} {'on' if f == 0 else 'off'}", 28))
        if f:
            d.add(strike(44, 40, 18))


_toggle("soundBtn", "Sound", "speaker")
_toggle("musicBtn", "Music", "note")


def _reset(prefix, n):
    @anim(prefix, 1, 300, 80)
    def draw(d, f):
        d.add(plate(d, 0, 0, 300, 80, "orange", r=36, border=4), icon("replay", 44, 40, 20),
              label(178, 40, f"Reset player {n}", 26))


_reset("reset_Btn1", 1)
_reset("reset_Btn2", 2)


@still("resetBG0000", 560, 300)
def reset_bg(d):
    d.add(window(d, 0, 0, 560, 300, r=36))


_pill("yesBtn0000", 160, 70, "Yes", "green", size=30)
_pill("noBtn0000", 160, 70, "No", "red", size=30)
