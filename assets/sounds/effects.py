"""Short effects: taps, clicks, whooshes, the sparkle, the clock and the hand-cleaning sounds.

Kept short and soft: a child hears these dozens of times a minute. Peaks are set per sound
(in @sound) so that the frequent ones (rubbing, sparkles) sit under the praise voices.
"""
import random

from synth import dsp, instruments as ins
from synth.dsp import note
from synth.registry import sound


@sound('button.mp3', peak_db=-3.0)
def button():
    """The everyday tap: a small round 'pop', pitch falling fast like a cork."""
    body = dsp.chirp(880.0, 300.0, 0.11, curve=0.45, harmonics=((1, 1.0), (2, 0.12)))
    dsp.decay(body, 0.085)
    dsp.shape_attack(body, 0.0015)
    air = dsp.biquad(dsp.biquad(dsp.white(0.01, 11), 'lp', 2200.0), 'lp', 2200.0)
    dsp.envelope(air, [(0, 1), (0.01, 0)])
    dsp.mix_into(body, air, 0, 0.3)
    return body + dsp.silence(0.02)


@sound('button_sound.mp3', peak_db=-3.0)
def button_sound():
    """The more-games button: a two-note 'bloop' up a fourth, a little more of an event."""
    out = dsp.silence(0.32)
    dsp.mix_into(out, ins.marimba(note('G5'), 0.3), 0, 0.8)
    dsp.mix_into(out, ins.marimba(note('C6'), 0.26), dsp.samples(0.055), 1.0)
    return out


@sound('Button_Click.ogg', peak_db=-4.0)
def button_click():
    """The exit popup's buttons: a light wooden click."""
    out = dsp.silence(0.09)
    dsp.mix_into(out, ins.woodblock(1250.0), 0, 1.0)
    return out


@sound('ParticleSound.mp3', peak_db=-5.0)
def particle_sound():
    """The sparkle that goes with every star burst: a quick rising twinkle and a soft shimmer."""
    rnd = random.Random(7)
    out = dsp.silence(0.9)
    for k, name in enumerate(('B5', 'C#6', 'E6', 'G#6', 'B6')):
        f = note(name) * (1 + rnd.uniform(-0.002, 0.002))
        tone = dsp.partials(f, 0.75, [(1, 1.0, 0.55), (2, 0.18, 0.2), (3.0, 0.05, 0.08)], attack=0.002)
        dsp.mix_into(out, tone, dsp.samples(0.032 * k), 0.55 + 0.1 * k)
    # A few tiny high glints after the run, so it sparkles rather than plays a scale.
    for k in range(4):
        f = note('E7') * rnd.uniform(0.85, 1.15)
        g = dsp.partials(f, 0.2, [(1, 1.0, 0.12)], attack=0.001)
        dsp.mix_into(out, g, dsp.samples(0.19 + 0.07 * k + rnd.uniform(0, 0.02)), 0.22)
    return out


@sound('woosh-03.mp3', peak_db=-3.0)
def woosh():
    """The logo pieces flying in: air swept up and down through a band-pass."""
    secs = 0.7
    src = dsp.pink(secs, 3)

    def fc(t):
        u = t / secs
        return 350.0 + 1500.0 * (u / 0.45) ** 1.5 if u < 0.45 else 1850.0 - 1300.0 * ((u - 0.45) / 0.55)
    out = dsp.biquad(dsp.svf_sweep(src, fc, q=1.6), 'lp', 6000.0)
    dsp.envelope(out, [(0, 0), (0.3, 1.0), (0.42, 0.9), (secs, 0)])
    return out


@sound('Chime.mp3', peak_db=-3.0, cost=1.0)
def chime():
    """The logo lands: a bright rolled major chord on little bells, with some room."""
    out = dsp.silence(2.2)
    for k, name in enumerate(('C6', 'E6', 'G6', 'C7')):
        dsp.mix_into(out, ins.bell(note(name), 2.0), dsp.samples(0.055 * k), 1.0 - 0.12 * k)
    out = dsp.sox(out, ['reverb', '35', '50', '60', '100', '10'])[0]
    return dsp.gate(out, 2.1, release=0.1)


@sound('tool_back_to_place.mp3', peak_db=-5.0)
def tool_back():
    """A tool going home: a short swoosh down and a soft plop as it lands in its slot."""
    out = dsp.silence(0.42)
    air = dsp.svf_sweep(dsp.pink(0.2, 21), lambda t: 1600.0 - 5000.0 * t, q=1.3)
    air = dsp.biquad(air, 'lp', 5000.0)
    dsp.envelope(air, [(0, 0), (0.12, 1), (0.2, 0)])
    dsp.mix_into(out, air, 0, 0.7)
    plop = dsp.chirp(540.0, 170.0, 0.2, curve=0.5)
    dsp.decay(plop, 0.13)
    dsp.shape_attack(plop, 0.002)
    dsp.mix_into(out, plop, dsp.samples(0.15), 1.0)
    return out


@sound('Clock.mp3', loop=True, peak_db=-5.0)
def clock():
    """The waiting clock, played looping: tick and tock, two a second. One second exactly, so
    the loop repeats on the beat; each knock dies away long before the next one."""
    out = dsp.silence(1.0)
    dsp.mix_into(out, ins.woodblock(2100.0), dsp.samples(0.004), 1.0)
    dsp.mix_into(out, ins.woodblock(1650.0), dsp.samples(0.504), 0.85)
    return out


@sound('Drop.mp3', peak_db=-3.0)
def drop():
    """A blob of soap landing: a little thud, then the rising 'plip' of a drop."""
    out = dsp.silence(0.3)
    thud = dsp.partials(150.0, 0.1, [(1, 1.0, 0.06)], attack=0.002)
    dsp.mix_into(out, thud, 0, 0.5)
    plip = dsp.chirp(320.0, 980.0, 0.16, curve=0.6, harmonics=((1, 1.0), (2, 0.08)))
    dsp.decay(plip, 0.11)
    dsp.shape_attack(plip, 0.003)
    dsp.mix_into(out, plip, dsp.samples(0.012), 1.0)
    return out


@sound('WaterBubble.mp3', peak_db=-5.0, cost=1.0)
def water_bubble():
    """Scrubbing up foam: a wet squish with lots of small bubbles popping in it."""
    secs = 0.6
    rnd = random.Random(5)
    squish = dsp.biquad(dsp.biquad(dsp.pink(secs, 9), 'bp', 900.0, 0.8), 'lp', 4500.0)
    dsp.envelope(squish, [(0, 0), (0.05, 1), (0.2, 0.6), (0.32, 1), (0.45, 0.6), (secs, 0)])
    out = [v * 0.5 for v in squish]
    for _ in range(22):
        f0 = rnd.uniform(500.0, 1500.0)
        life = rnd.uniform(0.025, 0.05)
        b = dsp.chirp(f0, f0 * rnd.uniform(1.4, 1.9), life, curve=0.7)
        dsp.decay(b, life)
        dsp.shape_attack(b, 0.002)
        dsp.mix_into(out, b, dsp.samples(rnd.uniform(0.0, secs - life)), rnd.uniform(0.25, 0.8))
    dsp.envelope(out, [(0, 0), (0.03, 1), (secs - 0.08, 1), (secs, 0)])
    return out


@sound('towel.mp3', peak_db=-6.0)
def towel():
    """Drying with the towel: two soft strokes of cloth, back and forth."""
    secs = 0.6
    rnd = random.Random(17)
    src = dsp.pink(secs, 13)
    # Fabric crackle: sparse tiny grains, low-passed so they stay soft.
    grains = dsp.silence(secs)
    for _ in range(70):
        grains[rnd.randrange(len(grains))] = rnd.uniform(-1, 1)
    grains = dsp.onepole_lp(grains, 3000.0)
    src = [a + 6.0 * b for a, b in zip(src, grains)]

    def fc(t):
        u = (t % 0.3) / 0.3
        return 700.0 + 800.0 * u if t < 0.3 else 1500.0 - 800.0 * u
    out = dsp.svf_sweep(src, fc, q=0.9)
    dsp.envelope(out, [(0, 0), (0.12, 1), (0.27, 0.25), (0.3, 0.2), (0.42, 0.9), (0.57, 0.2), (secs, 0)])
    return dsp.biquad(out, 'lp', 4000.0, 0.7)
