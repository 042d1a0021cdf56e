#!/usr/bin/env python3
"""Synthesises one of the game's sounds from its recipe into a 16-bit mono WAV file.

  art_sound.py RECIPES.json NAME OUT.wav

A recipe is a list of voices; each voice plays notes with one waveform and one envelope.
Loops ("loop": true) wrap every tail round to the start, so they repeat without a seam.
Every sound is scaled to the same loudness (RMS) for its kind, with the peaks kept clear of
clipping, so no effect is much louder than another."""

import json
import math
import random
import struct
import sys
import wave

RATE = 22050
NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(note):
    if isinstance(note, (int, float)):
        return float(note)
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((NOTE_INDEX[name] + shift + (octave - 4) * 12) / 12)


def envelope(t, dur, attack, decay, sustain, release):
    if t < attack:
        return t / attack if attack > 0 else 1.0
    if t < attack + decay:
        return 1.0 - (1.0 - sustain) * (t - attack) / decay
    if t < dur:
        return sustain
    if t < dur + release:
        return sustain * (1.0 - (t - dur) / release)
    return 0.0


def oscillator(kind, phase, rnd):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "triangle":
        return 4 * abs(p - 0.5) - 1
    if kind == "square":
        # A soft square: a few odd harmonics only, never harsh.
        x = 2 * math.pi * p
        return (math.sin(x) + math.sin(3 * x) / 3 + math.sin(5 * x) / 5) * 0.8
    if kind == "noise":
        return rnd.uniform(-1, 1)
    raise ValueError(kind)


def render(recipe):
    length = int(recipe["length"] * RATE)
    loop = recipe.get("loop", False)
    out = [0.0] * length
    rnd = random.Random(recipe.get("seed", 1))
    for voice in recipe["voices"]:
        kind = voice.get("wave", "sine")
        attack, decay, sustain, release = voice.get("env", [0.005, 0.05, 0.7, 0.1])
        sweep = voice.get("sweep", 1.0)
        vibrato = voice.get("vibrato", [0, 0])
        lowpass = voice.get("lowpass", 1.0)
        notes = voice["notes"]
        if "repeat" in voice:  # a pattern repeated every "repeat" seconds over the whole sound
            step = voice["repeat"]
            notes = [[n[0] + k * step] + n[1:] for k in range(int(recipe["length"] / step + 0.5)) for n in voice["notes"]]
        for start, dur, note, gain in notes:
            f0 = frequency(note)
            total = dur + release
            count = int(total * RATE)
            base = int(start * RATE)
            phase = 0.0
            smooth = 0.0
            for i in range(count):
                t = i / RATE
                f = f0 * (sweep ** (min(t, dur) / dur if dur > 0 else 0))
                if vibrato[0]:
                    f *= 1 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t)
                phase += f / RATE
                s = oscillator(kind, phase, rnd)
                smooth += lowpass * (s - smooth)
                v = smooth * envelope(t, dur, attack, decay, sustain, release) * gain
                j = base + i
                if loop:
                    out[j % length] += v
                elif j < length:
                    out[j] += v
    if not loop:
        fade = min(int(0.01 * RATE), length)
        for i in range(fade):
            out[length - 1 - i] *= i / fade
    return out


def normalise(samples, target_rms):
    rms = math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))
    peak = max((abs(s) for s in samples), default=0.0)
    if rms == 0:
        return samples
    gain = target_rms / rms
    if peak * gain > 0.89:
        gain = 0.89 / peak
    return [s * gain for s in samples]


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        recipes = json.load(f)
    recipe = recipes["sounds"][argv[2]]
    target = recipes["loudness"]["music" if recipe.get("loop") else "effect"]
    samples = normalise(render(recipe), target * recipe.get("level", 1.0))
    with wave.open(argv[3], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


if __name__ == "__main__":
    main(sys.argv)
