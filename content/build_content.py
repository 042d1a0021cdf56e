#!/usr/bin/env python3
"""Writes the packaged curriculum tree from the readable grade sources in this folder.

    build_content.py OUT_DIR grade-1.json [grade-2.json ...]

For each grade it writes, under OUT_DIR ("FW/xml" of the run-time tree):
  "Grade - N/d.l.xml"               one level file per level (domain d, level l, from 1)
  "Grade - N/progress.xml"          the grade copy: every domain and level, nothing played
  "Grade - N/topiclist.txt"         topic key -> "Domain name:Level name", one per level
  "Grade - N/productfile.txt"       the recommendation bins, easy levels first
  "User1|User2/Grade - N/progress.xml"  the players' starting copies (same text as the grade copy)

An item of a level source is a small object; see README.md for every key. A level whose item list
is shorter than its number of questions repeats its items (each copy draws its own numbers), so a
child never meets the same drawn question twice in one play.
"""
import json
import os
import re
import sys
from collections import Counter
from xml.sax.saxutils import escape

# Content ids are 14 digits: a family prefix, the grade, domain and level, and an item number.
LEVEL_ID_PREFIX = "1409"
ITEM_ID_PREFIX = "1410"
BIN_TARGET = 20          # bins per grade (the recommendation expects 18 to 22)
SUBBIN_TOPICS = 2        # topics per sub-bin (at most 3)
MAX_SUBBINS = 5
GAME_TAG = "Zumora"


def level_id(grade, d, l):
    return f"{LEVEL_ID_PREFIX}{grade}{d:02}{l:02}00000"


def item_id(grade, d, l, i):
    return f"{ITEM_ID_PREFIX}{grade}{d:02}{l:02}{i:03}00"


def el(name, value, indent):
    pad = "  " * indent
    if value is None or value == "":
        return f"{pad}<{name} />\n"
    return f"{pad}<{name}>{escape(str(value))}</{name}>\n"


def node(name, children, indent):
    pad = "  " * indent
    return f"{pad}<{name}>\n" + "".join(children) + f"{pad}</{name}>\n"


def question_xml(item, time, indent):
    """The `question` element of one item source."""
    out = []
    i = indent + 1
    out.append(el("text", item.get("text", ""), i))
    out.append(el("mode", item["mode"], i))
    out.append(el("mechanicType", item.get("mech", "Mcq"), i))
    out.append(el("mechanic", 1, i))
    out.append(el("quesTime", item.get("time", time), i))
    if "grid" in item:
        out.append(el("ordering", "grid", i))
    # display type: a fixed text, or kinds to draw from (and the picture-sentence switch)
    if "show" in item or "sentence" in item:
        kids = [el("random", item.get("show", "Number"), i + 1)]
        if item.get("sentence"):
            kids.append(el("mechanic", "Sentence", i + 1))
        out.append(node("type", kids, i))
    elif "type" in item:
        out.append(el("type", item["type"], i))
    if "num" in item:
        kids = [el("random", item["num"], i + 1)]
        for key, name in (("rule", "type"), ("step", "multiple"), ("sign", "sign"),
                          ("countby", "countby"), ("roundto", "roundto"),
                          ("bubbles", "bubbles"), ("position", "position")):
            if key in item:
                kids.append(el(name, item[key], i + 1))
        if item.get("consecutive"):
            kids.append(el("ordering", "consecutive", i + 1))
        out.append(node("number", kids, i))
    elif "number" in item:
        out.append(el("number", item["number"], i))
    if "steps" in item:
        out.append(node("answer", [el("random", item["steps"], i + 1)], i))
    elif "answer" in item:
        out.append(el("answer", item["answer"], i))
    for key in ("eval", "endpts", "fpos", "labelFlag"):
        if key in item:
            out.append(el(key, item[key], i))
    if "fixed" in item:
        colour = item.get("colour", "blueBubble")
        bubbles = []
        for b in item["fixed"]:
            value, ev = (b[0], b[1]) if isinstance(b, list) else (b, None)
            kids = [el("value", value, i + 2), el("type", colour, i + 2)]
            if ev is not None:
                kids.append(el("eval", ev, i + 2))
            bubbles.append(node("bubble", kids, i + 1))
        out.append(f'{"  " * i}<bubbles type="array">\n' + "".join(bubbles) + f'{"  " * i}</bubbles>\n')
    return node("question", out, indent)


def spread_copies(items):
    """The copies of an item marked "spread" share out its first range entry ("lo-hi"): copy k
    of n draws that number from the k-th of n equal slices, so no two copies can ask the same
    question."""
    copies = Counter(id(item) for item in items)
    out = []
    seen = Counter()
    for item in items:
        n = copies[id(item)]
        k = seen[id(item)]
        seen[id(item)] += 1
        if not item.get("spread") or n == 1:
            out.append(item)
            continue
        entries = item["num"].split(",")
        e = next(i for i, entry in enumerate(entries) if "-" in entry)
        lo, hi = (int(v) for v in entries[e].split("-"))
        if hi - lo + 1 < n:
            raise SystemExit(f"range {entries[e]} is too narrow to spread over {n} questions")
        a = lo + k * (hi - lo + 1) // n
        b = lo + (k + 1) * (hi - lo + 1) // n - 1
        entries[e] = f"{a}-{b}"
        out.append(dict(item, num=",".join(entries)))
    return out


def level_xml(grade, d, l, level, demo):
    trials = level["trials"]
    time = level.get("time", 20)
    items = level["items"]
    # enough items that each question of a play is its own draw
    while len(items) < trials:
        items = items + level["items"][: trials - len(items)]
    items = spread_copies(items)
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n', "<level>\n",
             el("LID", level_id(grade, d, l), 1),
             node("global-data", [node("data", [
                 el("totalTrials", trials, 3),
                 el("sequence", level.get("sequence", "simple"), 3),
                 el("demoFlag", "true" if demo else "false", 3),
                 '      <mechanicBin nil="true" />\n',
                 el("levelName", level["name"], 3),
             ], 2)], 1),
             '  <items type="array">\n']
    for n, item in enumerate(items, start=1):
        parts.append(node("item", [
            el("IID", item_id(grade, d, l, n), 3),
            node("tags", [el("difficulty", min(4, 1 + (n - 1) * 3 // len(items)), 4)], 3),
            node("data", [question_xml(item, time, 4)], 3),
        ], 2))
    parts.append("  </items>\n</level>\n")
    return "".join(parts)


def progress_xml(grade, source):
    domains = []
    for d, dom in enumerate(source["domains"], start=1):
        levels = []
        for l, level in enumerate(dom["levels"], start=1):
            levels.append(node("level", [
                el("levelName", level["name"], 6),
                el("disp", f"{d}.{l}", 6),
                el("levelXml", f"{d}.{l}", 6),
                el("lid", level_id(grade, d, l), 6),
                el("quesTime", level.get("time", 20), 6),
                el("levelQues", level["trials"], 6),
                el("status", "unlocked" if l == 1 else "locked", 6),
                el("stars", 0, 6), el("coins", 0, 6), el("score", 0, 6),
            ], 5))
        domains.append(node("domain", [
            el("name", dom["name"], 4), el("disp", dom["disp"], 4),
            el("currentStars", 0, 4), el("totalStars", 0, 4),
            el("status", "unlocked" if d == 1 else "locked", 4),
            el("totalCoins", 0, 4), el("totalPops", 0, 4), el("goldcoinCount", 0, 4),
            el("inRowPops", 0, 4),
            node("levels", levels, 4),
        ], 3))
    fw = node("FW", [el("globalCoins", 0, 2), el("grade", f"Grade - {grade}", 2),
                     node("domains", domains, 2)], 1)
    return "<progress>\n" + fw + "</progress>\n"


def topics_and_bins(grade, source):
    """Topic keys in curriculum order, and the bins: the n-th levels of every domain come
    before the (n+1)-th ones, so the recommendation walks the grade from easy to hard."""
    topics = {}
    key_of = {}
    n = 0
    for d, dom in enumerate(source["domains"], start=1):
        for l, level in enumerate(dom["levels"], start=1):
            n += 1
            key = f"zmor{grade}{n:02}"
            topics[key] = f"{dom['name']}:{level['name']}"
            key_of[(d, l)] = key
    order = []
    deepest = max(len(dom["levels"]) for dom in source["domains"])
    for l in range(1, deepest + 1):
        for d, dom in enumerate(source["domains"], start=1):
            if l <= len(dom["levels"]):
                order.append((d, l))
    bins_count = max(18, min(22, min(BIN_TARGET, len(order))))
    # deal the ordered levels into bins as evenly as possible; a grade with fewer levels than
    # bins lets later bins revisit the hardest levels
    while len(order) < bins_count:
        order.append(order[len(order) - bins_count])
    entries = []
    for b in range(bins_count):
        lo = b * len(order) // bins_count
        hi = (b + 1) * len(order) // bins_count
        chunk = order[lo:hi]
        subbins = [chunk[i:i + SUBBIN_TOPICS] for i in range(0, len(chunk), SUBBIN_TOPICS)]
        if len(subbins) > MAX_SUBBINS:
            raise SystemExit(f"grade {grade}: bin {b + 1} needs more than {MAX_SUBBINS} sub-bins")
        for s, sub in enumerate(subbins, start=1):
            for i, (d, l) in enumerate(sub, start=1):
                entries.append({"topics": key_of[(d, l)], "levelnumber": f"{b + 1}.{s}.{i}",
                                "LID": level_id(grade, d, l), "tags": {"game": GAME_TAG}})
    return topics, entries


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def build_grade(out, source_path):
    with open(source_path, encoding="utf-8") as f:
        source = json.load(f)
    grade = source["grade"]
    folder = os.path.join(out, f"Grade - {grade}")
    # a level dropped from the source must not stay behind from an earlier build
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if re.fullmatch(r"\d+\.\d+\.xml", name):
                os.remove(os.path.join(folder, name))
    seen_mechanics = set()
    for d, dom in enumerate(source["domains"], start=1):
        for l, level in enumerate(dom["levels"], start=1):
            mechanics = {item.get("mech", "Mcq") for item in level["items"]}
            demo = not mechanics <= seen_mechanics
            seen_mechanics |= mechanics
            write(os.path.join(folder, f"{d}.{l}.xml"), level_xml(grade, d, l, level, demo))
    progress = progress_xml(grade, source)
    write(os.path.join(folder, "progress.xml"), progress)
    for user in ("User1", "User2"):
        write(os.path.join(out, user, f"Grade - {grade}", "progress.xml"), progress)
    topics, bins = topics_and_bins(grade, source)
    write(os.path.join(folder, "topiclist.txt"), json.dumps(topics, indent=1) + "\n")
    write(os.path.join(folder, "productfile.txt"), json.dumps(bins, indent=1) + "\n")


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    for source in argv[2:]:
        build_grade(argv[1], source)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
