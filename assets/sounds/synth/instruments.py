"""The instruments our music and effects are played on. Each returns one mono note.

Timbres are kept round and warm for small ears: few upper partials, soft mallets, nothing
above 9 kHz. Notes are cached by their arguments, because a tune repeats its notes a lot.
"""
import functools
import math
import random

from . import dsp
from .dsp import SR, TAU


def _cached(fn):
    cached = functools.lru_cache(maxsize=None)(lambda *a: tuple(fn(*a)))

    @functools.wraps(fn)
    def wrapper(*a):
        return list(cached(*a))
    return wrapper


@_cached
def music_box(freq, seconds=1.6, gain=1.0):
    """A tine: bright onset, a long pure fundamental."""
    return dsp.partials(freq, seconds, [(1, 1.0, 1.5), (2, 0.22, 0.5), (3, 0.07, 0.22),
                                        (5.04, 0.03, 0.08)], attack=0.0015, gain=gain)


@_cached
def bell(freq, seconds=2.2, gain=1.0):
    """A small glockenspiel bar: the slightly stretched partials make it sparkle."""
    return dsp.partials(freq, seconds, [(1, 1.0, 1.9), (2.0, 0.3, 0.9), (3.01, 0.1, 0.45),
                                        (4.07, 0.05, 0.25)], attack=0.002, gain=gain)


@_cached
def marimba(freq, seconds=0.6, gain=1.0):
    """Wooden bar: fundamental plus the tuned fourth partial that gives the 'tok'."""
    t60 = min(0.55, 0.25 + 90.0 / freq)
    return dsp.partials(freq, seconds, [(1, 1.0, t60), (3.93, 0.22, 0.09), (9.8, 0.04, 0.03)],
                        attack=0.003, gain=gain)


@_cached
def pluck_bass(freq, seconds, gain=1.0):
    """A round, bouncy bass: harmonics fall away fast, the body rings, then it is damped."""
    n = dsp.partials(freq, seconds + 0.12, [(1, 1.0, 0.9), (2, 0.45, 0.25), (3, 0.2, 0.12),
                                           (4, 0.08, 0.06)], attack=0.004, gain=gain)
    return dsp.gate(n, seconds, release=0.05)


@_cached
def flute(freq, seconds, gain=1.0, vibrato=0.004):
    """Soft toy flute: nearly pure, breathy onset, vibrato that comes in after a moment."""
    n = dsp.samples(seconds + 0.08)
    out = [0.0] * n
    rnd = random.Random(int(freq * 100))
    ph = 0.0
    sin = math.sin
    att, rel = 0.025, 0.06
    for i in range(n):
        t = i / SR
        vib = 1.0 + vibrato * min(1.0, t / 0.25) * sin(TAU * 5.3 * t)
        ph += TAU * freq * vib / SR
        if t < att:
            a = t / att
        elif t > seconds:
            a = max(0.0, 1.0 - (t - seconds) / rel)
        else:
            a = 1.0 - 0.15 * min(1.0, (t - att) / 0.4)
        out[i] = a * (sin(ph) + 0.18 * sin(2 * ph) + 0.05 * sin(3 * ph))
    # A breath of noise on the onset, low-passed so it reads as air, not hiss.
    breath = dsp.onepole_lp(dsp.white(0.06, rnd.randrange(1 << 30)), 2500.0)
    dsp.envelope(breath, [(0, 0), (0.008, 1), (0.06, 0)])
    dsp.mix_into(out, breath, 0, 0.12)
    return [v * gain for v in out]


@_cached
def pad_voice(freq, seconds, gain=1.0):
    """A warm sustained voice: two detuned soft saw-like tones, slow in and out."""
    n = dsp.samples(seconds)
    out = [0.0] * n
    rnd = random.Random(int(freq * 1000))
    for det in (-0.0035, 0.0035):
        for h, a in ((1, 1.0), (2, 0.28), (3, 0.09), (4, 0.03)):
            f = freq * (1 + det) * h
            if f > 6000:
                continue
            w = TAU * f / SR
            c = 2.0 * math.cos(w)
            ph = rnd.uniform(0, TAU)  # free phases: no shared click when the chord starts
            y1, y2 = math.sin(ph - w), math.sin(ph - 2 * w)
            for i in range(n):
                y = c * y1 - y2
                y2 = y1
                y1 = y
                out[i] += y * a
    att, rel = min(0.6, seconds / 3), min(0.9, seconds / 3)
    dsp.envelope(out, [(0, 0), (att, 1), (seconds - rel, 0.85), (seconds, 0)])
    return [v * gain * 0.5 for v in out]


@_cached
def kick(gain=1.0):
    """A soft thump, more felt than heard."""
    k = dsp.chirp(150.0, 48.0, 0.22, curve=0.35)
    dsp.decay(k, 0.2)
    dsp.shape_attack(k, 0.003)
    return [v * gain for v in k]


@_cached
def shaker(seed, gain=1.0):
    """A seed shaker: band-limited noise with a quick swell."""
    s = dsp.white(0.06, seed)
    s = dsp.biquad(s, 'bp', 5200.0, 1.1)
    s = dsp.biquad(s, 'lp', 7500.0, 0.7)
    dsp.envelope(s, [(0, 0), (0.008, 1), (0.06, 0)])
    return [v * gain for v in s]


@_cached
def snap(seed, gain=1.0):
    """A finger snap / soft clap for the backbeat: a short knock of mid-band noise."""
    s = dsp.white(0.12, seed)
    s = dsp.biquad(s, 'bp', 1700.0, 1.4)
    dsp.envelope(s, [(0, 0), (0.002, 1), (0.012, 0.5), (0.12, 0)])
    body = dsp.partials(420.0, 0.12, [(1, 0.4, 0.05)], attack=0.001)
    return [(a + b) * gain for a, b in zip(s, body)]


@_cached
def woodblock(freq, gain=1.0):
    """A small wooden knock: clock ticks and clicks."""
    n = dsp.partials(freq, 0.07, [(1, 1.0, 0.035), (2.37, 0.35, 0.018), (0.45, 0.35, 0.05)],
                     attack=0.0008)
    click = dsp.biquad(dsp.white(0.006, int(freq)), 'bp', freq * 1.6, 1.0)
    dsp.envelope(click, [(0, 1), (0.006, 0)])
    dsp.mix_into(n, click, 0, 0.35)
    return [v * gain for v in n]
