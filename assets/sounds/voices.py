"""The praise voices and the cheer.

The words are spoken by festival's SLT voice (a clear, friendly female voice), then lifted a
few semitones with sox so they sound bright and young without turning into a cartoon, trimmed
tight so the praise lands right on the success, and given a touch of room.
"""
import math
import os
import random
import subprocess
import tempfile

from synth import dsp
from synth.dsp import SR, TAU
from synth.registry import sound

VOICE = 'cmu_us_slt_arctic_hts'
# Lift: 'speed' plays the words back faster, like tape: pitch and formants rise together
# (about two semitones here), which sounds younger and brighter and adds no processing
# artefacts. sox's 'pitch' (WSOLA) made the words warble, so the praise does without it.
LIFT = ['speed', '1.13']


def festival(text):
    """The words as festival says them, at our rate, with its silence trimmed off."""
    with tempfile.TemporaryDirectory(prefix='say') as d:
        raw, trimmed = os.path.join(d, 'raw.wav'), os.path.join(d, 'trim.wav')
        p = subprocess.run(['text2wave', '-eval', '(voice_%s)' % VOICE, '-o', raw],
                           input=text.encode(), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if p.returncode != 0 or not os.path.exists(raw):
            raise RuntimeError('festival could not say %r: %s' % (text, p.stderr.decode(errors='replace')))
        # A pass of its own: the fade in voice() needs to know the length.
        dsp.run(['sox', '-D', raw, '-b', '32', '-c', '1', '-t', 'wavpcm', trimmed, 'highpass', '90',
                 'silence', '1', '0.005', '0.1%', 'reverse', 'silence', '1', '0.005', '0.1%', 'reverse',
                 'rate', '-v', str(SR)])
        chans, _ = dsp.read_wav(trimmed)
    return chans[0]


def voice(x, lift=LIFT, tempo=None, extra=()):
    """Lift, tone and a touch of room for spoken words."""
    fx = ['fade', 'h', '0.004', '-0', '0.04'] + list(lift)  # the cut ends in a breath, not a click
    if tempo:
        fx += ['tempo', '-s', str(tempo)]
    fx += ['equalizer', '250', '1q', '-2',      # less boom
           'equalizer', '3200', '1.2q', '+2.5',  # presence: clear words through music
           'equalizer', '7500', '0.8q', '-5',    # soften the 's' and 'z'
           'sinc', '-9000',                      # and nothing sharp above them
           'pad', '0.015', '0.25',
           'reverb', '12', '60', '25', '100', '4', '-8'] + list(extra)
    return dsp.sox(x, fx)[0]


def speak(text, **kw):
    return voice(festival(text), **kw)


def praise(name, text, **kw):
    @sound(name, peak_db=-1.5, cost=1.2)
    def make():
        return speak(text, **kw)
    make.__name__ = 'say_' + name.split('.')[0]
    return make


praise('Amazing.mp3', 'Amazing!')
praise('ilikeu.mp3', 'I like you!')
praise('Awsome.mp3', 'Awesome!')
praise('yes.mp3', 'Yes!')
praise('Nice.mp3', 'Nice!')
praise('youaresoSamrt.mp3', 'You are so smart!')


@sound('hehehe.mp3', peak_db=-2.0, cost=1.2)
def giggle():
    """A happy little giggle. Festival runs 'hee hee hee' together into one long vowel, so we
    take one 'hee' and laugh with it: short bursts with little gaps, each a bit lower and
    softer than the one before, the way a giggle tumbles down."""
    hee = festival('Hee!')
    hee = dsp.fades(hee[:dsp.samples(0.16)], 0.004, 0.05)
    out = dsp.silence(0.05)
    for k, (speed, gain) in enumerate(((1.34, 1.0), (1.27, 0.92), (1.22, 0.85), (1.15, 0.75), (1.1, 0.62))):
        burst = dsp.sox(hee, ['speed', str(speed)])[0]
        burst = dsp.fades(burst, 0.003, 0.03)
        at = dsp.samples(0.02 + 0.14 * k)
        out.extend([0.0] * max(0, at + len(burst) - len(out)))
        dsp.mix_into(out, burst, at, gain)
    return voice(out, lift=[])


# ---------------------------------------------------------------- the cheer

CHEER_SR = 22050  # a crowd has nothing worth keeping above 10 kHz; half the work


def crowd_voice(rnd, seconds):
    """One child shouting 'yaaay': a glottal buzz through three moving formants."""
    sr = CHEER_SR
    n = int(seconds * sr)
    f0 = rnd.uniform(250.0, 480.0)
    rise = rnd.uniform(0.12, 0.3)
    vib_rate, vib_depth = rnd.uniform(5.0, 7.0), rnd.uniform(0.01, 0.025)
    vph = rnd.uniform(0, TAU)
    # 'y' -> 'a' -> 'e' -> 'ee': (time share, F1, F2, F3)
    path = [(0.0, 300, 2200, 3000), (0.18, 750, 1500, 2700), (0.55, 600, 1900, 2700), (1.0, 380, 2300, 3000)]
    out = [0.0] * n
    ph = 0.0
    s = [[0.0] * 4 for _ in range(3)]
    coef = [(0, 0, 0, 0, 0)] * 3
    sin = math.sin
    for i in range(n):
        t = i / sr
        u = t / seconds
        if i % 64 == 0:
            j = 0
            while j + 1 < len(path) - 1 and path[j + 1][0] <= u:
                j += 1
            (u0, *a), (u1, *b) = path[j], path[j + 1]
            k = min(1.0, max(0.0, (u - u0) / (u1 - u0)))
            coef = []
            for fi in range(3):
                fc = a[fi] + (b[fi] - a[fi]) * k
                bw = 80.0 + 0.08 * fc
                w = TAU * fc / sr
                alpha = sin(w) * math.sinh(math.log(2) / 2 * (bw / fc) * w / sin(w))
                a0 = 1 + alpha
                coef.append((alpha / a0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0,
                             (1.0, 0.6, 0.3)[fi]))
        pitch = f0 * (1.0 + 0.22 * min(1.0, t / rise) - 0.12 * max(0.0, u - 0.7) / 0.3)
        pitch *= 1.0 + vib_depth * sin(TAU * vib_rate * t + vph)
        ph += pitch / sr
        ph -= int(ph)
        src = 1.0 - 2.0 * ph  # falling saw: bright enough to carry formants
        v = 0.0
        for fi in range(3):
            b0, b2, a1, a2, g = coef[fi]
            st = s[fi]
            y = b0 * src + b2 * st[1] - a1 * st[2] - a2 * st[3]
            st[1] = st[0]
            st[0] = src
            st[3] = st[2]
            st[2] = y
            v += g * y
        out[i] = v
    env = [(0, 0), (0.04, 1), (0.6 * seconds, 0.9), (seconds, 0)]
    return dsp.envelope(out, env, sr)


@sound('Cheer.mp3', peak_db=-2.0, cost=3.0)
def cheer():
    """The activity is done: a little crowd of children cheering 'yaaay', clapping, and one
    clear 'Yay!' on top."""
    rnd = random.Random(2024)
    secs = 2.0
    sr = CHEER_SR
    crowd = [0.0] * int(secs * sr)
    for _ in range(12):
        start = rnd.uniform(0.0, 0.18)
        length = rnd.uniform(1.1, 1.6)
        v = crowd_voice(rnd, length)
        g = rnd.uniform(0.5, 1.0)
        o = int(start * sr)
        for i, s in enumerate(v):
            if o + i < len(crowd):
                crowd[o + i] += s * g
    # Claps: short knocks of noise, thickest as the cheer starts, then thinning out.
    claps = [0.0] * len(crowd)
    for _ in range(45):
        t = 0.15 + abs(rnd.gauss(0.0, 0.55))
        if t > secs - 0.1:
            continue
        o = int(t * sr)
        g = rnd.uniform(0.3, 1.0)
        for i in range(int(0.03 * sr)):
            if o + i < len(claps):
                claps[o + i] += g * rnd.uniform(-1, 1) * math.exp(-i / (0.006 * sr))
    pk = max(abs(v) for v in crowd)
    crowd = [v / pk for v in crowd]
    claps = dsp.biquad(claps, 'bp', 1800.0 * SR / sr, 1.2)  # designed at 44.1k, run at 22.05k
    pk = max(abs(v) for v in claps) or 1.0
    mix = [a * 0.8 + 0.3 * b / pk for a, b in zip(crowd, claps)]
    out = dsp.sox(mix, ['reverb', '40', '50', '70', '100', '10', '-4'], in_rate=sr)[0]
    yay = speak('Yay!', lift=['speed', '1.2'])
    dsp.mix_into(out, yay, dsp.samples(0.05), 1.1 * dsp.peak(out) / max(1e-9, dsp.peak(yay)))
    return dsp.envelope(out, [(0, 1), (secs - 0.5, 1), (secs, 0)])
