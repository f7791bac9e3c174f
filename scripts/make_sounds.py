#!/usr/bin/env python3
"""Writes the program's short sound effects into dist/.

    SetLearnLevel.wav  a soft two-note rising chime, when a level is set
    SelectImage.wav    a short bright pop, when a picture is chosen
    RemoveImage.wav    a short falling two-note tone, when a picture goes

16-bit mono PCM at 22050 Hz, peaks at about -6 dBFS. The output is the same
on every run, so the files only change when this script does.

Usage: python3 scripts/make_sounds.py [output folder]   (default: dist/)
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 10 ** (-6 / 20)  # -6 dBFS


def seconds(n):
    return int(round(n * RATE))


def envelope(i, length, attack, decay):
    """Raised-cosine attack, exponential decay, and a raised-cosine fade over
    the last 12 ms so the sound ends at silence."""
    t = i / RATE
    level = math.exp(-t / decay)
    a = seconds(attack)
    if i < a:
        level *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    fade = seconds(0.012)
    left = length - 1 - i
    if left < fade:
        level *= 0.5 - 0.5 * math.cos(math.pi * left / fade)
    return level


def note(freq, duration, attack=0.006, decay=0.06, overtones=((2, 0.25), (3, 0.08))):
    """A bell-like tone: the fundamental with a few soft overtones."""
    n = seconds(duration)
    out = []
    for i in range(n):
        t = i / RATE
        s = math.sin(2 * math.pi * freq * t)
        for k, gain in overtones:
            s += gain * math.sin(2 * math.pi * freq * k * t)
        out.append(s * envelope(i, n, attack, decay))
    return out


def pop(duration=0.1):
    """A short pop: a sine gliding quickly down from 1900 Hz to 700 Hz."""
    n = seconds(duration)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = 700 + 1200 * math.exp(-t / 0.012)
        phase += 2 * math.pi * freq / RATE
        s = math.sin(phase) + 0.2 * math.sin(2 * phase)
        out.append(s * envelope(i, n, 0.002, 0.025))
    return out


def mix(length, *parts):
    """Adds (start in seconds, samples) parts into one buffer."""
    out = [0.0] * seconds(length)
    for start, samples in parts:
        offset = seconds(start)
        for i, s in enumerate(samples):
            if offset + i < len(out):
                out[offset + i] += s
    return out


def normalise(samples):
    top = max(abs(s) for s in samples) or 1.0
    return [s * PEAK / top for s in samples]


def write(path, samples):
    data = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(s * 32767))))) for s in normalise(samples))
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(data)


E5, A5 = 659.26, 880.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "dist"))
    os.makedirs(folder, exist_ok=True)
    sounds = {
        "SetLearnLevel.wav": mix(0.18, (0.0, note(E5, 0.18)), (0.07, note(A5, 0.11))),
        "SelectImage.wav": pop(0.1),
        "RemoveImage.wav": mix(0.18, (0.0, note(A5, 0.18, decay=0.05)), (0.07, note(E5, 0.11, decay=0.05))),
    }
    for name, samples in sounds.items():
        path = os.path.join(folder, name)
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.3f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
