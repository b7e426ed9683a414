"""The two music loops.

bg.mp3 plays under the splash: slow, light and airy (music box over a soft pad).
Main_Bg.mp3 plays for the rest of the game: a bouncy salon tune (toy flute, marimba, plucked
bass, soft drums).

Each loop is a whole number of bars at a tempo whose beat is a whole number of samples, and
every note that rings past the last bar is folded back onto the first. The reverb is run over
two copies of the loop and the second copy is kept: that is the loop as it sounds when it has
been playing for a while, so the seam is inaudible.
"""
import random

from synth import dsp, instruments as ins
from synth.dsp import SR, note
from synth.registry import sound

PC = {'C': 0, 'C#': 1, 'Db': 1, 'D': 2, 'Eb': 3, 'E': 4, 'F': 5, 'F#': 6, 'G': 7, 'Ab': 8,
      'A': 9, 'Bb': 10, 'B': 11}

CHORDS = {
    'C': ['C', 'E', 'G'], 'Am': ['A', 'C', 'E'], 'Dm': ['D', 'F', 'A'], 'G': ['G', 'B', 'D'],
    'F': ['F', 'A', 'C'], 'Em': ['E', 'G', 'B'], 'G7': ['G', 'B', 'D', 'F'], 'Bb': ['Bb', 'D', 'F'],
}


def midi(name):
    i = 1 if len(name) > 1 and name[1] in '#b' else 0
    return PC[name[:i + 1]] + 12 * (int(name[i + 1:]) + 1)


def voicing(chord, low, count=None):
    """The chord's tones stacked upward from the first one at or above `low` (a note name)."""
    lo = midi(low)
    tones = []
    m = lo
    pcs = [PC[p] for p in CHORDS[chord]]
    while len(tones) < (count or len(pcs)):
        if m % 12 in pcs:
            tones.append(m)
        m += 1
    return [dsp.midi_hz(t) for t in tones]


def root_of(chord, low):
    """The chord's root at or above `low`."""
    m = midi(low)
    while m % 12 != PC[CHORDS[chord][0]]:
        m += 1
    return dsp.midi_hz(m)


class Loop:
    """Places notes by beat into a stereo buffer of an exact number of bars."""

    def __init__(self, bpm, bars, seed, beats_per_bar=4):
        if (SR * 60) % bpm:
            raise ValueError('%s bpm does not give a whole number of samples a beat' % bpm)
        self.beat = SR * 60 // bpm
        self.bars, self.bpb = bars, beats_per_bar
        self.length = self.beat * beats_per_bar * bars
        self.buf = [[0.0] * self.length, [0.0] * self.length]
        self.rnd = random.Random(seed)

    def secs(self, beats):
        return beats * self.beat / SR

    def put(self, beat, src, gain=1.0, pan=0.0, humanize=0.004):
        # A few milliseconds of looseness makes the parts breathe like players.
        off = int(round(beat * self.beat + self.rnd.uniform(-humanize, humanize) * SR))
        g = gain * self.rnd.uniform(0.92, 1.0)
        dsp.mix_stereo(self.buf, src, off, g, pan, wrap=True)

    def finish(self, reverb):
        L = self.length
        # The steep low-pass keeps the shaker and snap from hissing on small speakers.
        wet = dsp.sox([ch + ch for ch in self.buf], ['reverb'] + [str(v) for v in reverb] + ['sinc', '-12000'])
        return [ch[L:2 * L] for ch in wet]


# ---------------------------------------------------------------- bg.mp3

BG_CHORDS = ['F', 'Dm', 'Bb', 'C', 'F', 'Am', 'Bb', 'C']
# (bar, beat, beats long, note)
BG_MELODY = [
    (0, 0, 2, 'A5'), (0, 2, 1, 'C6'), (0, 3, 1, 'A5'),
    (1, 0, 2, 'F5'), (1, 2, 2, 'D5'),
    (2, 0, 1, 'D5'), (2, 1, 1, 'F5'), (2, 2, 2, 'Bb5'),
    (3, 0, 2, 'G5'), (3, 2, 1, 'E5'), (3, 3, 1, 'G5'),
    (4, 0, 1, 'A5'), (4, 1, 1, 'C6'), (4, 2, 1, 'A5'), (4, 3, 1, 'F5'),
    (5, 0, 2, 'E5'), (5, 2, 1, 'A5'), (5, 3, 1, 'C6'),
    (6, 0, 2, 'D6'), (6, 2, 1, 'C6'), (6, 3, 1, 'Bb5'),
    (7, 0, 3, 'G5'), (7, 3, 1, 'E5'),
]


@sound('bg.mp3', loop=True, stereo=True, peak_db=-2.0, quality=4, cost=12.0)
def bg():
    lp = Loop(bpm=84, bars=8, seed=84)
    bar = 4
    for b, ch in enumerate(BG_CHORDS):
        # Pad: held a little past the bar so chords melt into each other.
        for f in voicing(ch, 'F3'):
            lp.put(b * bar, ins.pad_voice(f, lp.secs(bar) + 0.35), 0.16, 0.0, humanize=0)
        root = root_of(ch, 'F2')
        lp.put(b * bar, ins.pluck_bass(root, lp.secs(1.6)), 0.28, 0.0)
        lp.put(b * bar + 2, ins.pluck_bass(root, lp.secs(1.4)), 0.2, 0.0)
        # Music box: a broken chord in eighths, up and back down, swaying side to side.
        tones = voicing(ch, 'F4', 5)
        for k, idx in enumerate((0, 1, 2, 3, 4, 3, 2, 1)):
            lp.put(b * bar + 0.5 * k, ins.music_box(tones[idx], 1.2), 0.22 if k % 2 else 0.28,
                   -0.35 if k % 2 else 0.35)
    for b, beat, length, n in BG_MELODY:
        lp.put(b * bar + beat, ins.bell(note(n), min(2.2, lp.secs(length) + 1.2)), 0.36, 0.1)
    return lp.finish([55, 45, 85, 100, 12, 0])


# ---------------------------------------------------------------- Main_Bg.mp3

MAIN_CHORDS = ['C', 'Am', 'Dm', 'G', 'C', 'Am', 'F', 'G', 'F', 'G', 'Em', 'Am', 'F', 'G', 'C', 'G7']
# Per bar: (beat, beats long, note). Bouncy eighths that land on the chord tones.
MAIN_MELODY = [
    [(0, .5, 'G4'), (.5, .5, 'C5'), (1, 1, 'E5'), (2, .5, 'G5'), (2.5, .5, 'E5'), (3, 1, 'C5')],
    [(0, .5, 'A4'), (.5, .5, 'C5'), (1, 1, 'E5'), (2, 1, 'A5'), (3, 1, 'G5')],
    [(0, .5, 'F5'), (.5, .5, 'E5'), (1, 1, 'D5'), (2, .5, 'A4'), (2.5, .5, 'D5'), (3, 1, 'F5')],
    [(0, .5, 'E5'), (.5, .5, 'D5'), (1, 1, 'B4'), (2, 1.5, 'G4')],
    [(0, .5, 'G4'), (.5, .5, 'C5'), (1, .5, 'E5'), (1.5, .5, 'G5'), (2, 1, 'C6'), (3, 1, 'G5')],
    [(0, .5, 'A5'), (.5, .5, 'G5'), (1, 1, 'E5'), (2, .5, 'C5'), (2.5, .5, 'E5'), (3, 1, 'A5')],
    [(0, 1, 'A5'), (1, .5, 'G5'), (1.5, .5, 'F5'), (2, 1, 'C5'), (3, 1, 'F5')],
    [(0, 1.5, 'G5'), (1.5, .5, 'F5'), (2, .5, 'E5'), (2.5, .5, 'D5'), (3, 1, 'B4')],
    [(0, .5, 'C5'), (.5, .5, 'F5'), (1, 1, 'A5'), (2, .5, 'F5'), (2.5, .5, 'A5'), (3, 1, 'C6')],
    [(0, .5, 'B5'), (.5, .5, 'A5'), (1, 1, 'G5'), (2, 1, 'D5'), (3, 1, 'G5')],
    [(0, .5, 'E5'), (.5, .5, 'G5'), (1, 1, 'B5'), (2, .5, 'G5'), (2.5, .5, 'E5'), (3, 1, 'B4')],
    [(0, .5, 'C5'), (.5, .5, 'E5'), (1, 1.5, 'A5'), (2.5, .5, 'G5'), (3, 1, 'E5')],
    [(0, .5, 'F5'), (.5, .5, 'A5'), (1, 1, 'C6'), (2, .5, 'A5'), (2.5, .5, 'F5'), (3, 1, 'C5')],
    [(0, .5, 'D5'), (.5, .5, 'G5'), (1, 1, 'B5'), (2, .5, 'A5'), (2.5, .5, 'G5'), (3, 1, 'F5')],
    [(0, 1, 'E5'), (1, .5, 'G5'), (1.5, .5, 'E5'), (2, 2, 'C5')],
    [(0, .5, 'D5'), (.5, .5, 'F5'), (1, 1, 'B5'), (2, .5, 'A5'), (2.5, .5, 'G5'), (3, .5, 'F5'),
     (3.5, .5, 'D5')],
]


@sound('Main_Bg.mp3', loop=True, stereo=True, peak_db=-2.0, quality=4, cost=15.0)
def main_bg():
    lp = Loop(bpm=120, bars=16, seed=120)
    bar = 4
    for b, ch in enumerate(MAIN_CHORDS):
        t = b * bar
        bass = root_of(ch, 'E2')
        fifth = bass * 2 ** (7 / 12)
        # Oom-pah: bass on one and three with a hop up the octave before the next bar.
        lp.put(t, ins.pluck_bass(bass, lp.secs(0.8)), 0.55)
        lp.put(t + 2, ins.pluck_bass(fifth, lp.secs(0.8)), 0.5)
        lp.put(t + 3.5, ins.pluck_bass(bass * 2, lp.secs(0.4)), 0.32)
        for beat in (1, 3):
            for f in voicing(ch, 'G3'):
                lp.put(t + beat, ins.marimba(f, 0.5), 0.17, -0.2)
        lp.put(t + 2.5, ins.marimba(voicing(ch, 'C5', 1)[0], 0.3), 0.12, -0.2)
        # Drums: soft kick on one and three, snap on two and four, shaker in eighths.
        for beat in (0, 2):
            lp.put(t + beat, ins.kick(), 0.6, 0.0, humanize=0.001)
        for beat in (1, 3):
            lp.put(t + beat, ins.snap(b * 4 + beat), 0.22, 0.05, humanize=0.002)
        for k in range(8):
            lp.put(t + 0.5 * k, ins.shaker(k % 3), 0.11 if k % 2 else 0.06, 0.35, humanize=0.003)
        # Second half: a music box sparkles above, answering the tune.
        if b >= 8:
            tones = voicing(ch, 'C6', 3)
            for k, idx in enumerate((0, 2, 1, 2)):
                lp.put(t + 0.5 + k, ins.music_box(tones[idx], 1.0), 0.1, 0.45)
    for b, notes in enumerate(MAIN_MELODY):
        for beat, length, n in notes:
            f = note(n)
            # Detached, like a player tonguing each note: the bounce is in the gaps.
            lp.put(b * bar + beat, ins.flute(f, lp.secs(length) * 0.78), 0.3, -0.1)
            lp.put(b * bar + beat, ins.bell(f * 2, 0.9), 0.07, 0.3)
    return lp.finish([30, 50, 60, 80, 8, -2])
