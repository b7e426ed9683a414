"""Small signal toolkit for our sound recipes: plain Python lists of floats at 44.1 kHz.

Everything is written for speed in CPython: one loop per sample with locals only, recursive
sine oscillators instead of math.sin where the pitch is fixed, and exponential envelopes as a
running product. A mono signal is a list; a stereo signal is a pair of lists of equal length.
"""
import array
import math
import os
import random
import subprocess
import tempfile
import wave

SR = 44100
TAU = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * SR))


def silence(seconds_or_n, exact=False):
    n = seconds_or_n if exact else samples(seconds_or_n)
    return [0.0] * n


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


_NOTE = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def note(name):
    """'A4' -> 440.0, 'Bb3', 'F#5' ... as frequencies."""
    base = _NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        base += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return midi_hz(base + 12 * (int(rest) + 1))


def undb(d):
    return 10.0 ** (d / 20.0)


# ---------------------------------------------------------------- generators

def partials(freq, seconds, parts, attack=0.002, gain=1.0, detune=0.0):
    """A struck tone: a sum of sines, each (ratio, amplitude, decay time to -60 dB).

    Fixed pitch, so each partial is a two-multiply recursive oscillator. Partials above 9 kHz
    are dropped: nothing in this game should hiss.
    """
    n = samples(seconds)
    out = [0.0] * n
    f0 = freq * (1.0 + detune)
    for ratio, amp, t60 in parts:
        f = f0 * ratio
        if f >= 9000.0 or amp == 0.0:
            continue
        w = TAU * f / SR
        c = 2.0 * math.cos(w)
        y1, y2 = 0.0, -math.sin(w)
        a = amp * gain
        d = math.exp(math.log(0.001) / (t60 * SR))
        for i in range(n):
            y = c * y1 - y2
            y2 = y1
            y1 = y
            out[i] += y * a
            a *= d
    shape_attack(out, attack)
    return out


def shape_attack(x, seconds):
    """A raised-cosine onset, so a struck note never starts with a step."""
    k = min(len(x), max(1, samples(seconds)))
    for i in range(k):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / k)
    return x


def chirp(f0, f1, seconds, curve=1.0, harmonics=((1, 1.0),)):
    """Pitch glides from f0 to f1 (exponentially, bent by curve) with phase kept continuous."""
    n = samples(seconds)
    out = [0.0] * n
    ph = 0.0
    sin = math.sin
    ratio = f1 / f0
    for i in range(n):
        u = (i / n) ** curve
        ph += TAU * f0 * ratio ** u / SR
        v = 0.0
        for h, a in harmonics:
            v += a * sin(h * ph)
        out[i] = v
    return out


def white(seconds, seed, exact=False):
    rnd = random.Random(seed)
    n = seconds if exact else samples(seconds)
    u = rnd.random
    return [2.0 * u() - 1.0 for _ in range(n)]


def pink(seconds, seed):
    """Paul Kellet's economical pink filter over white noise: softer than white, like air."""
    w = white(seconds, seed)
    b0 = b1 = b2 = 0.0
    out = [0.0] * len(w)
    for i, x in enumerate(w):
        b0 = 0.99765 * b0 + x * 0.0990460
        b1 = 0.96300 * b1 + x * 0.2965164
        b2 = 0.57000 * b2 + x * 1.0526913
        out[i] = (b0 + b1 + b2 + x * 0.1848) * 0.25
    return out


# ---------------------------------------------------------------- filters

def biquad(x, kind, freq, q=0.707, gain_db=0.0):
    """RBJ cookbook biquad: 'lp', 'hp', 'bp' (0 dB peak), 'peak', 'lowshelf', 'highshelf'."""
    w = TAU * freq / SR
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    A = 10.0 ** (gain_db / 40.0)
    if kind == 'lp':
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == 'hp':
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == 'bp':
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == 'peak':
        b0, b1, b2 = 1 + alpha * A, -2 * cw, 1 - alpha * A
        a0, a1, a2 = 1 + alpha / A, -2 * cw, 1 - alpha / A
    elif kind in ('lowshelf', 'highshelf'):
        s = 2 * math.sqrt(A) * alpha
        sg = 1 if kind == 'lowshelf' else -1
        b0 = A * ((A + 1) - sg * (A - 1) * cw + s)
        b1 = sg * 2 * A * ((A - 1) - sg * (A + 1) * cw)
        b2 = A * ((A + 1) - sg * (A - 1) * cw - s)
        a0 = (A + 1) + sg * (A - 1) * cw + s
        a1 = -sg * 2 * ((A - 1) + sg * (A + 1) * cw)
        a2 = (A + 1) + sg * (A - 1) * cw - s
    else:
        raise ValueError(kind)
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2 = x1
        x1 = v
        y2 = y1
        y1 = y
        out[i] = y
    return out


def svf_sweep(x, fc_of_t, q=0.7, mode='band'):
    """Chamberlin state-variable filter with a moving cutoff (whooshes, rubs).

    The cutoff is re-read every 32 samples; fc stays below SR/6 where this filter is stable.
    """
    out = [0.0] * len(x)
    low = band = 0.0
    damp = 1.0 / q
    f = 0.0
    for i, v in enumerate(x):
        if i & 31 == 0:
            fc = min(fc_of_t(i / SR), SR / 6.5)
            f = 2.0 * math.sin(math.pi * fc / SR)
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = band if mode == 'band' else (low if mode == 'low' else high)
    return out


def onepole_lp(x, freq):
    a = math.exp(-TAU * freq / SR)
    b = 1.0 - a
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b * v + a * y
        out[i] = y
    return out


# ---------------------------------------------------------------- envelopes and shaping

def envelope(x, points, sr=SR):
    """Multiplies by a piecewise-linear envelope [(t, level), ...]; held after the last point."""
    n = len(x)
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / sr
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        if j + 1 < len(pts):
            (t0, l0), (t1, l1) = pts[j], pts[j + 1]
            g = l0 + (l1 - l0) * (t - t0) / (t1 - t0) if t >= t0 else l0
        else:
            g = pts[-1][1]
        x[i] *= g
    return x


def decay(x, t60, start=0):
    d = math.exp(math.log(0.001) / (t60 * SR))
    a = 1.0
    for i in range(start, len(x)):
        x[i] *= a
        a *= d
    return x


def fades(x, fade_in=0.002, fade_out=0.015):
    """Raised-cosine ends so an effect never clicks when it starts or stops."""
    n = len(x)
    k = min(n // 2, samples(fade_in))
    for i in range(k):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / k)
    k = min(n // 2, samples(fade_out))
    for i in range(k):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / k)
    return x


def gate(x, seconds, release=0.03):
    """Cuts a sustained tone after `seconds` with a short exponential release."""
    n0 = samples(seconds)
    if n0 >= len(x):
        return x
    d = math.exp(math.log(0.001) / (release * SR))
    a = 1.0
    end = min(len(x), n0 + samples(release * 1.2))
    for i in range(n0, end):
        a *= d
        x[i] *= a
    del x[end:]
    return x


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def remove_dc(x):
    m = sum(x) / max(1, len(x))
    return [v - m for v in x]


# ---------------------------------------------------------------- mixing

def mix_into(dst, src, start, gain=1.0, wrap=False):
    """Adds src into dst at sample `start`; with wrap, what runs past the end comes round to
    the beginning, which is how a loop's last notes ring on into its first bar."""
    n = len(dst)
    if wrap:
        start %= n
        pos = 0
        while pos < len(src):
            chunk = src[pos:pos + (n - start)]
            _add(dst, chunk, start, gain)
            pos += len(chunk)
            start = 0
        return dst
    if start < 0:
        src, start = src[-start:], 0
    _add(dst, src[:max(0, n - start)], start, gain)
    return dst


def _add(dst, src, start, gain):
    end = start + len(src)
    if gain == 1.0:
        dst[start:end] = [d + v for d, v in zip(dst[start:end], src)]
    else:
        dst[start:end] = [d + v * gain for d, v in zip(dst[start:end], src)]


def mix_stereo(dst, src, start, gain=1.0, pan=0.0, wrap=False):
    """Equal-power pan: -1 left, +1 right."""
    a = (pan + 1.0) * math.pi / 4.0
    mix_into(dst[0], src, start, gain * math.cos(a), wrap)
    mix_into(dst[1], src, start, gain * math.sin(a), wrap)
    return dst


# ---------------------------------------------------------------- files and sox

def _as_channels(chans):
    return chans if chans and isinstance(chans[0], list) else [chans]


def write_wav(path, chans, sr=SR, bits=16):
    """Writes PCM (16 or 32 bits); values outside -1..1 are clipped (callers normalise first)."""
    chans = _as_channels(chans)
    k, n = len(chans), len(chans[0])
    code, full = ('h', 32767.0) if bits == 16 else ('i', 2147483647.0)
    lo, hi = -int(full) - 1, int(full)
    inter = array.array(code, bytes(bits // 8 * n * k))
    for c, ch in enumerate(chans):
        for i, v in enumerate(ch):
            s = int(round(v * full))
            inter[i * k + c] = hi if s > hi else (lo if s < lo else s)
    with wave.open(path, 'wb') as w:
        w.setnchannels(k)
        w.setsampwidth(bits // 8)
        w.setframerate(sr)
        w.writeframes(inter.tobytes())


def read_wav(path):
    """Returns (list of channels, rate) from a 16- or 32-bit PCM WAV."""
    with wave.open(path, 'rb') as w:
        k, width, sr = w.getnchannels(), w.getsampwidth(), w.getframerate()
        raw = w.readframes(w.getnframes())
    if width not in (2, 4):
        raise ValueError('%s: expected 16- or 32-bit samples' % path)
    a = array.array('h' if width == 2 else 'i')
    a.frombytes(raw)
    inv = 1.0 / (32768.0 if width == 2 else 2147483648.0)
    return [[v * inv for v in a[c::k]] for c in range(k)], sr


def sox(chans, effects, out_rate=SR, in_rate=SR):
    """Runs a signal through sox effects (reverb, pitch, ...) and reads the result back.

    32-bit intermediates with 12 dB of headroom for effects that add energy (reverb).
    """
    chans = _as_channels(chans)
    with tempfile.TemporaryDirectory(prefix='snd') as d:
        a, b = os.path.join(d, 'a.wav'), os.path.join(d, 'b.wav')
        write_wav(a, [[v * 0.25 for v in ch] for ch in chans], sr=in_rate, bits=32)
        run(['sox', '-D', a, '-b', '32', '-t', 'wavpcm', b] + list(effects) + ['rate', '-v', str(out_rate)])
        out, _ = read_wav(b)
    return [[v * 4.0 for v in ch] for ch in out]


def run(cmd, **kw):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if p.returncode != 0:
        raise RuntimeError('%s failed (%d): %s' % (cmd[0], p.returncode,
                                                  p.stderr.decode(errors='replace').strip()))
    return p
