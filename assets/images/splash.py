"""Splash: the logo that builds itself (a heart and a star spin in, the word slides in from
the left, the ribbon from the right), then the bar with the little car."""
import math
import random

from lib import style
from lib.letters import word, word_width
from lib.parts import sparkles
from lib.style import mix, Tone
from lib.svg import Doc, Prim, blob, circle, ellipse, gloss, heart, image, line, num, paint, rrect, sparkle, star


@image('loading-screen-bg.png', 768, 1024)
def splash_bg(w, h):
    d = Doc(w, h)
    sky = d.gradient([(0, '#bfe6ff'), (0.55, '#e6d6ff'), (1, '#ffd3ea')])
    d.add('<rect width="768" height="1024" fill="%s"/>' % sky)
    rng = random.Random(31)
    for _ in range(22):
        x, y, r = rng.uniform(0, 768), rng.uniform(0, 1024), rng.uniform(20, 70)
        d.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (num(x), num(y), num(r), num(rng.uniform(0.12, 0.3))))
    cloud_t = Tone('#ffffff', shade='#eef0ff', outline='#a99ad8', highlight='#ffffff')
    for cx, cy, s in ((120, 180, 1.0), (640, 130, 0.8), (600, 880, 1.1), (150, 930, 0.9)):
        c = [circle(cx - 50 * s, cy, 36 * s), circle(cx, cy - 20 * s, 48 * s), circle(cx + 52 * s, cy, 34 * s),
             ellipse(cx, cy + 14 * s, 90 * s, 26 * s)]
        d.add(blob(d, c, cloud_t, depth=10, shadow=0.4))
    d.add(sparkles(rng, (20, 20, 748, 1004), 26, 6, 16, ('#ffffff', '#fff2a8', '#ffd0ea')))
    return d


@image('Loading_mark1.png', 120, 120)
def mark_heart(w, h):
    # Spins 720 degrees in flight: round, centred shapes look good at every angle.
    d = Doc(w, h)
    hp = [heart(60, 62, 104)]
    d.add(blob(d, hp, style.HOTPINK, depth=14, gloss_amount=1.0))
    return d


@image('Loading_mark2.png', 120, 120)
def mark_star(w, h):
    d = Doc(w, h)
    sp = [star(60, 62, 54, 26, smooth=8)]
    d.add(blob(d, sp, style.YELLOW, depth=12, gloss_amount=1.0))
    return d


@image('Loading_mark3.png', 460, 170)
def mark_word(w, h):
    # The word on a cloud-pink plate; the heart and star land on top of it.
    d = Doc(w, h)
    plate = [rrect(10, 12, 440, 146, 73)]
    d.add(blob(d, plate, style.PINK, depth=18, shadow_lift=8))
    size, sw = 100, 28
    tw = word_width('Salon', size, 12)
    letters = word('Salon', (w - tw) / 2, 30, size, sw, spacing=12)
    allp = [p for l in letters for p in l]
    d.add(blob(d, allp, Tone('#ffffff', shade='#ffe1f0', outline=style.PINK.outline), ow=5, shadow=0.6,
               depth=7, shadow_lift=4))
    d.add(gloss(d, plate, 0.6))
    return d


@image('Loading_mark4.png', 400, 90)
def mark_ribbon(w, h):
    d = Doc(w, h)
    from lib.svg import poly
    tails = [poly([(14, 26), (70, 26), (70, 78), (14, 78), (32, 52)], smooth=4),
             poly([(386, 26), (330, 26), (330, 78), (386, 78), (368, 52)], smooth=4)]
    d.add(blob(d, tails, style.PURPLE, depth=6))
    band = [rrect(50, 14, 300, 58, 22)]
    d.add(blob(d, band, style.LILAC, depth=10, gloss_amount=0.8))
    for k, t in enumerate((style.YELLOW, style.PINK, style.SKY, style.PINK, style.YELLOW)):
        x = 120 + k * 40
        shp = [star(x, 43, 14, 6.5)] if k % 2 == 0 else [heart(x, 44, 24)]
        d.add(blob(d, shp, t, ow=3.5, shadow=0.4, depth=3))
    return d


TRACK = Tone('#ffffff', shade='#efe4fb', outline='#8e6cc8', highlight='#ffffff')


@image('Loading_progress-back.png', 520, 70)
def bar_back(w, h):
    # Centred on (385, 445) with its fill: the fill (458 long) is the car's 457-point journey,
    # so the car, 27 points ahead of the fill's front at every tick, hides that front.
    d = Doc(w, h)
    d.add(blob(d, [rrect(8, 6, 504, 56, 28)], TRACK, depth=8, shadow_lift=4))
    d.add('<rect x="29" y="15" width="462" height="44" rx="20" fill="#e2d4f6" stroke="#b49ad8" stroke-width="3"/>')
    return d


@image('Loading_progress-top.png', 458, 40)
def bar_fill(w, h):
    d = Doc(w, h)
    g = d.gradient([(0, '#ff8fc6'), (1, '#ff5aa5')], 0, 0, 0, 1)
    d.add('<rect x="0" y="0" width="458" height="40" rx="20" fill="%s"/>' % g)
    m = d.inside([rrect(0, 0, 458, 40, 20)])
    stripes = ''.join('<path d="M%d 0 L%d 0 L%d 40 L%d 40 Z" fill="#ffffff" opacity="0.25"/>' % (x, x + 18, x - 2, x - 20)
                      for x in range(0, 500, 40))
    d.add('<g mask="%s">%s</g>' % (m, stripes))
    d.add('<rect x="14" y="6" width="430" height="8" rx="4" fill="#ffffff" opacity="0.5"/>')
    return d


@image('Loading_progres-car.png', 110, 80)
def car(w, h):
    # Drives to the right along the bar; centred 9 points above it, wheels in the track.
    d = Doc(w, h)
    body = [rrect(8, 30, 94, 32, 14), rrect(26, 10, 54, 30, 16)]
    d.add(blob(d, body, style.HOTPINK, depth=8))
    for x in (32, 56):
        d.add('<rect x="%d" y="16" width="20" height="16" rx="6" fill="#d8f3ff" stroke="%s" stroke-width="3"/>'
              % (x - 2, style.HOTPINK.outline))
    d.add(blob(d, [circle(98, 44, 5)], style.YELLOW, ow=3, shadow=0, depth=1))
    for x in (30, 80):
        d.add(blob(d, [circle(x, 62, 12)], Tone('#6a5a8a'), ow=4, depth=4))
        d.add('<circle cx="%d" cy="62" r="5" fill="#e9e3f4"/>' % x)
    d.add(blob(d, [heart(55, 46, 16)], style.WHITE, ow=2.5, shadow=0, depth=1))
    d.add(gloss(d, body, 0.8))
    return d
