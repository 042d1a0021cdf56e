"""Where every picture of the game is registered under its texture name: stills by their
full name ("pauseBtn0000"), animations by prefix with a frame count. The side game's atlases
have scopes of their own, since they reuse names of the main game for other pictures."""

import re

STILLS = {}      # (scope, name) -> (w, h, draw(doc))
ANIMATIONS = {}  # (scope, prefix) -> (count, w, h, draw(doc, frame))


def still(name, w, h, scope=None):
    def wrap(fn):
        if (scope, name) in STILLS:
            raise ValueError(f"{name} is drawn twice")
        STILLS[(scope, name)] = (w, h, fn)
        return fn
    return wrap


def anim(prefix, count, w, h, scope=None):
    def wrap(fn):
        if (scope, prefix) in ANIMATIONS:
            raise ValueError(f"{prefix} is drawn twice")
        ANIMATIONS[(scope, prefix)] = (count, w, h, fn)
        return fn
    return wrap


_FRAME = re.compile(r"^(.*?)(\d{4})$")


def lookup(name, scope=None):
    """(w, h, draw(doc)) for an atlas entry name, or None when nothing draws it."""
    if (scope, name) in STILLS:
        return STILLS[(scope, name)]
    m = _FRAME.match(name)
    if m and (scope, m.group(1)) in ANIMATIONS:
        count, w, h, fn = ANIMATIONS[(scope, m.group(1))]
        frame = int(m.group(2))
        if frame < count:
            return w, h, lambda d, f=frame: fn(d, f)
    return None


