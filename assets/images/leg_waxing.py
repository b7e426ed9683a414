"""Leg waxing: the leg seen from the knee (top) down to the ankle, its shadow, the soap film,
the hair, the sugar wax, the sheen and its cream, a soap bubble and the salon behind.

It is the leg of leg cleaning, shown larger and turned round so the shin fills the middle of
the screen: the knee sits under the top edge and the foot runs away under the tool panel.
Every layer is drawn in design points and cut to the leg's skin, so it lands on the leg
wherever the game centres it.
"""
import math
import random

from lib import leg, style
from lib.parts import sparkles
from lib.style import Tone, mix
from lib.svg import (placed, Doc, blob, curve, ellipse, gloss, heart, image, num, paint, path, register, rrect,
                     sparkle, smooth_open_d)

LEG_POS = (404, 616)
FILM_POS = (364, 588)     # soap film and hair
WAX_POS = (377, 596)
SHINE_POS = (372, 666)
CREAM_POS = (267, 547)
# The leg of leg cleaning turned end for end and 1.32 times larger, its shin a little fuller:
# every bubble, drop, coverage marker and both wax strips then lie at least 18 inside it.
POSE = leg.Pose(ankle=(341.3, 292.2), k=1.317, rot=178.5, girth=1.128)


def F():
    return leg.design_frame()


def _skin(d, inset=0.0):
    return leg.skin_mask(d, F(), POSE, cuff=False, inset=inset)


def scatter(rng, n, margin, box=(120, 140, 680, 1030)):
    """n random design points on the leg's skin at least `margin` inside (picture y)."""
    out = []
    while len(out) < n:
        x, y = rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3])
        if leg.contains(x, y, margin, POSE, above_cuff=False):
            out.append((x, 1024 - y))
    return out


def _leg(tone):
    def draw(w, h):
        d = placed(w, h, LEG_POS)
        # Its shadow is a sprite of its own, under it.
        d.add(leg.draw(d, style.SKINS[tone], F(), POSE, cuff=False, shadow=0))
        return d
    return draw


# 520x1120 around (404, 616): the knee's sides reach x 152 and 562, and the box runs from under
# the tool panel past the top of the screen, so every layer cut to the leg lies inside it.
LEG_SIZE = (520, 1120)
for _k in range(1, 5):
    register('V6_Leg%d.png' % _k, LEG_SIZE[0], LEG_SIZE[1], _leg(_k), module=__name__, exact=True)


@image('V6_LegShadow.png', 560, 1160)
def leg_shadow(w, h):
    # Softer and wider than a sprite's own drop shadow: the leg rests on the bed.
    d = placed(w, h, LEG_POS)
    sil = leg.union(F(), POSE)
    d.add('<g opacity="0.3" filter="%s" transform="translate(10 16)">%s</g>'
          % (d.blur(12), paint(sil, style.SHADOW, 6)))
    return d


# ---------------------------------------------------------------- soap film and hair

def _vignette(d, w, h, pos, edge):
    """A mask fading the last `edge` points of the image box, so its rectangle never shows."""
    x0, y0 = pos[0] - w / 2, 1024 - pos[1] - h / 2
    g_x = d.gradient([(0, '#000'), (edge / w, '#fff'), (1 - edge / w, '#fff'), (1, '#000')], x0, 0, x0 + w, 0, user=True)
    g_y = d.gradient([(0, '#000'), (edge / h, '#fff'), (1 - edge / h, '#fff'), (1, '#000')], 0, y0, 0, y0 + h, user=True)
    inner = d.mask('<rect x="%s" y="%s" width="%d" height="%d" fill="%s"/>' % (num(x0), num(y0), w, h, g_y),
                   (x0, y0, x0 + w, y0 + h), pad=0)
    return d.mask('<g mask="%s"><rect x="%s" y="%s" width="%d" height="%d" fill="%s"/></g>'
                  % (inner, num(x0), num(y0), w, h, g_x), (x0, y0, x0 + w, y0 + h), pad=0)


FILM_SIZE = (440, 900)


@image('V6_SoapDirt.png', *FILM_SIZE)
def soap_film(w, h):
    # 440x900 around (364, 588): the leg from the bottom of the screen to its top. A dull
    # grime with soapy smears, cut to the skin; it goes when the bubbles are all up.
    d = placed(w, h, FILM_POS)
    rng = random.Random(61)
    parts = ['<rect x="0" y="-200" width="768" height="1400" fill="#8a6f55" opacity="0.16"/>']
    for x, y in scatter(rng, 40, 8):
        parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#76593f" opacity="0.12" '
                     'transform="rotate(%s %s %s)"/>' % (num(x), num(y), num(rng.uniform(20, 44)), num(rng.uniform(8, 16)),
                                                       num(rng.uniform(-30, 30)), num(x), num(y)))
    for x, y in scatter(rng, 26, 16):
        # Soap smears: pale swirls left by a bar of soap.
        r = rng.uniform(16, 30)
        a0 = rng.uniform(0, 6.28)
        p = [(x + r * math.cos(a0 + t), y + r * 0.55 * math.sin(a0 + t)) for t in (0, 1.3, 2.6)]
        parts.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
                     'stroke-linecap="round" opacity="0.45"/>' % (num(p[0][0]), num(p[0][1]), num(p[1][0]), num(p[1][1]),
                                                                 num(p[2][0]), num(p[2][1]), num(rng.uniform(5, 9))))
    for x, y in scatter(rng, 120, 3):
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="#6d4c30" opacity="0.28"/>' % (
            num(x), num(y), num(rng.uniform(1.4, 3.2))))
    d.add('<g mask="%s"><g mask="%s"><g filter="%s">%s</g></g></g>' % (
        _skin(d), _vignette(d, w, h, FILM_POS, 30), d.blur(1.2), ''.join(parts)))
    return d


HAIR_DARK = '#2e1b10'
HAIR_MID = '#5a3a24'
HAIR_LIGHT = '#b48a62'


def _hair_direction(x, y):
    """The way a hair grows at design point (x, y): down the leg towards the ankle, leaning
    out towards the nearer side, as leg hair does."""
    across = leg.to_model(x, y, POSE)[0] - leg.ANKLE[0]
    lean = max(-1.0, min(1.0, across / 110.0)) * 0.4
    ux, uy = POSE.dir((lean, 1.0), 0)
    L = math.hypot(ux, uy)
    return ux / L, uy / L


@image('V6_WaxDirt.png', *FILM_SIZE)
def hair(w, h):
    # Fine hairs over all the skin, one to every 15.5 x 15.5 points (jittered, so they look
    # natural but never leave a bald patch): dark ones with lighter ones among them, so they
    # read on every skin tone; all grow down the leg. Cut to the skin: the snapshot of leg
    # and hair then hides the wax exactly where the leg is.
    d = placed(w, h, FILM_POS)
    rng = random.Random(67)
    x0, y0 = FILM_POS[0] - w / 2, FILM_POS[1] - h / 2
    strokes = {HAIR_DARK: [], HAIR_MID: [], HAIR_LIGHT: []}
    step = 15.5
    ny, nx = int(h / step) + 1, int(w / step) + 1
    for j in range(ny):
        for i in range(nx):
            x = x0 + (i + rng.uniform(0.05, 0.95)) * step
            y = y0 + (j + rng.uniform(0.05, 0.95)) * step
            if not leg.contains(x, y, 2, POSE, above_cuff=False):
                continue
            ux, uy = _hair_direction(x, y)
            L = rng.uniform(10, 16)
            bend = rng.uniform(-3, 3)
            # Root at (x, y), tip along the growth; picture y is down.
            tx, ty = x + ux * L, y + uy * L
            mx, my = (x + tx) / 2 - uy * bend, (y + ty) / 2 + ux * bend
            colour = rng.choices((HAIR_DARK, HAIR_MID, HAIR_LIGHT), (0.5, 0.25, 0.25))[0]
            strokes[colour].append('M%s %s Q%s %s %s %s' % (num(x), num(1024 - y), num(mx), num(1024 - my),
                                                            num(tx), num(1024 - ty)))
    parts = []
    for colour, width, op in ((HAIR_LIGHT, 1.7, 0.9), (HAIR_MID, 1.8, 0.9), (HAIR_DARK, 1.9, 0.92)):
        parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="%s"/>'
                     % (' '.join(strokes[colour]), colour, num(width), num(op)))
    d.add('<g mask="%s">%s</g>' % (_skin(d), ''.join(parts)))
    return d


# ---------------------------------------------------------------- wax

WAX = Tone('#ff9752', shade='#f27446', outline='#c04e2e', highlight='#ffdcae')
WAX_PINK = '#ff7c9e'


@image('V6_Wax.png', 460, 880)
def wax(w, h):
    # 460x880 around (377, 596): spread over the whole leg above the tool panel, a little in
    # from its edge as a brush leaves it. Warm honey turning pink down the leg, thick enough
    # to read at the 100 of 255 it keeps once the first strip is off: a darker rim, broad glossy
    # streaks and brush swirls.
    d = placed(w, h, WAX_POS)
    rng = random.Random(71)
    x0, top = WAX_POS[0] - w / 2, 1024 - (WAX_POS[1] + h / 2)
    rim = _skin(d, inset=7)
    body = _skin(d, inset=10.5)
    full = '<rect x="%s" y="%s" width="%d" height="%d" fill="%%s"%%s/>' % (num(x0), num(top), w, h)
    d.add('<g mask="%s"><g mask="%s">%s</g></g>' % (rim, _spread(d, 3.5), full % (WAX.outline, ' opacity="0.85"')))
    grad = d.gradient([(0, WAX.base), (0.55, mix(WAX.base, WAX_PINK, 0.5)), (1, WAX_PINK)], 0, top, 0, top + h, user=True)
    parts = [full % (grad, ' opacity="0.86"')]
    # Light from the top left and a deeper shade down the right side of the leg.
    side = d.gradient([(0, WAX.highlight, 0.5), (0.4, WAX.highlight, 0.0), (0.7, WAX.shade, 0.0), (1, WAX.shade, 0.6)],
                      x0 + 60, 0, x0 + w - 60, 0, user=True)
    parts.append(full % (side, ''))
    # Soft brush marks in the wax, then glossy streaks down the leg and glints.
    marks = ''
    for x, y in scatter(rng, 12, 30):
        r = rng.uniform(20, 34)
        a0 = rng.uniform(0, 6.28)
        p = [(x + r * math.cos(a0 + t), y + r * 0.6 * math.sin(a0 + t)) for t in (0, 1.1, 2.2)]
        marks += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                  % (num(p[0][0]), num(p[0][1]), num(p[1][0]), num(p[1][1]), num(p[2][0]), num(p[2][1]), WAX.highlight))
    parts.append('<g opacity="0.45" filter="%s">%s</g>' % (d.blur(2), marks))
    streaks = ''
    for (a, b), width, op in ((((300, 940), (262, 250)), 18, 0.7), (((328, 890), (304, 640)), 7, 0.85),
                              (((404, 770), (390, 420)), 11, 0.45), (((474, 890), (448, 690)), 9, 0.55),
                              (((430, 400), (416, 230)), 8, 0.4)):
        pa, pb = (a[0], 1024 - a[1]), (b[0], 1024 - b[1])
        mid = ((pa[0] + pb[0]) / 2 - 10, (pa[1] + pb[1]) / 2)
        streaks += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
                    'stroke-linecap="round" opacity="%s"/>' % (num(pa[0]), num(pa[1]), num(mid[0]), num(mid[1]),
                                                              num(pb[0]), num(pb[1]), num(width), num(op)))
    parts.append('<g filter="%s">%s</g>' % (d.blur(1.5), streaks))
    for x, y in scatter(rng, 18, 26):
        parts.append('<ellipse cx="%s" cy="%s" rx="6" ry="3" fill="#ffffff" opacity="0.75" '
                     'transform="rotate(-70 %s %s)"/>' % (num(x), num(y), num(x), num(y)))
    d.add('<g mask="%s"><g mask="%s">%s</g></g>' % (body, _spread(d, 0), ''.join(parts)))
    return d


# The wax is spread from above the knee down to just above the ankle bones, past every
# coverage marker; its ends are wavy, as a brush leaves them, and show bare skin beyond.
WAX_TOP, WAX_BOTTOM = 966, 234


def _spread(d, grow):
    def edge(y0, sign):
        return [(x, 1024 - (y0 + sign * (grow + 6 * math.sin(x / 21.0) + 3 * math.sin(x / 47.0 + 1))))
                for x in range(90, 690, 8)]
    top, bottom = edge(WAX_TOP, 1), edge(WAX_BOTTOM, -1)
    pts = top + bottom[::-1]
    d_ = 'M' + ' L'.join('%s %s' % (num(x), num(y)) for x, y in pts) + ' Z'
    return d.mask('<path d="%s" fill="#fff"/>' % d_, (90, 1024 - WAX_TOP - 20, 690, 1024 - WAX_BOTTOM + 20), pad=20)


# ---------------------------------------------------------------- the sheen and its cream

@image('V6_LegShine.png', 450, 1020)
def shine(w, h):
    # 450x1020 around (372, 666): the whole leg on screen. A pearly film with bright streaks
    # down the shin and the calf and twinkles, cut to the skin; it fades in as the cream is
    # rubbed in, so the leg ends up glowing.
    d = placed(w, h, SHINE_POS)
    rng = random.Random(73)
    x0, top = SHINE_POS[0] - w / 2, 1024 - (SHINE_POS[1] + h / 2)
    pearl = d.gradient([(0, '#ffffff', 0.55), (0.35, '#ffe6f4', 0.22), (0.7, '#e9dcff', 0.2), (1, '#ffffff', 0.4)],
                       x0, top, x0 + w, top + h * 0.6, user=True)
    parts = ['<rect x="%s" y="%s" width="%d" height="%d" fill="%s"/>' % (num(x0), num(top), w, h, pearl)]
    streaks = [(((292, 960), (262, 240)), 26, 0.55), (((318, 900), (300, 330)), 9, 0.85),
               (((440, 920), (420, 560)), 14, 0.45), (((470, 520), (440, 250)), 10, 0.4)]
    blurred = ''
    for (a, b), width, op in streaks:
        pa, pb = (a[0], 1024 - a[1]), (b[0], 1024 - b[1])
        mid = ((pa[0] + pb[0]) / 2 - 12, (pa[1] + pb[1]) / 2)
        blurred += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
                    'stroke-linecap="round" opacity="%s"/>' % (num(pa[0]), num(pa[1]), num(mid[0]), num(mid[1]),
                                                              num(pb[0]), num(pb[1]), num(width), num(op)))
    parts.append('<g filter="%s">%s</g>' % (d.blur(3), blurred))
    for x, y in scatter(rng, 24, 16):
        parts.append(sparkle(x, y, rng.uniform(6, 13), rng.choice(('#ffffff', '#fff2a8', '#ffd6ec')), rng.uniform(0.75, 1.0)))
    for x, y in scatter(rng, 40, 8):
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.8"/>' % (num(x), num(y), num(rng.uniform(1.2, 2.4))))
    d.add('<g mask="%s">%s</g>' % (_skin(d), ''.join(parts)))
    return d


CREAM = Tone('#fff1f7', shade='#f6cfe3', outline='#c77aa6', highlight='#ffffff')


@image('V6_LegShineCream.png', 170, 160)
def shine_cream(w, h):
    # 170x160 around (267, 547): a coil of pearly cream squeezed on the shin, inside the
    # leg's edge (x 205 there); the finger rubs it in from the 200 x 200 square round it.
    d = placed(w, h, CREAM_POS)
    cx, cy = CREAM_POS[0] + 8, 1024 - CREAM_POS[1]
    # Seen from above, as the leg is: a rope of cream laid in a coil, thick and glossy.
    pts = []
    for i in range(60):
        t = i / 59
        ang = -math.pi / 2 + t * 3.6 * math.pi
        r = 8 + 50 * t
        pts.append((cx + r * math.cos(ang), cy + r * 0.86 * math.sin(ang)))
    rope = [curve(smooth_open_d(pts[::-1]), 24)]
    d.add(blob(d, rope, CREAM, ow=4.5, depth=7, shadow_lift=4))
    # The rope's own light: a thin bright line along its top side, and a pink tint in its groove.
    inner = [(x - 3, y - 4) for x, y in pts]
    d.add('<g mask="%s">%s</g>' % (d.inside(rope), '<path d="%s" fill="none" stroke="#ffffff" stroke-width="6" '
                                                   'stroke-linecap="round" opacity="0.9"/>' % smooth_open_d(inner[6:])))
    d.add('<circle cx="%s" cy="%s" r="7" fill="%s"/>' % (num(cx), num(cy - 8), CREAM.shade))
    for sx, sy, r in ((cx - 52, cy - 44, 9), (cx + 56, cy - 30, 7), (cx + 40, cy + 50, 6)):
        d.add(sparkle(sx, sy, r, '#ffe36e', 0.95))
    return d


# ---------------------------------------------------------------- a soap bubble

@image('V6_SoapBubble.png', 64, 64)
def soap_bubble(w, h):
    # 64x64: fifty of them cover the leg about 50 apart, so neighbours touch; the scrub raises
    # one when this box holds the probe, and it pulses up to 1.1, which still fits the box's
    # neighbours. A clear bubble with a rainbow sheen on its rim and two glints.
    d = Doc(w, h)
    cx, cy, r = 32, 32, 27
    sheen = d.radial([(0, '#ffffff', 0.05), (0.7, '#dff3ff', 0.25), (0.9, '#b9e4ff', 0.6), (1, '#9fd0ff', 0.85)],
                     0.5, 0.5, 0.5)
    d.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, r, sheen))
    rainbow = d.gradient([(0, '#ffb3d9'), (0.35, '#fff0a0'), (0.65, '#a8f0d8'), (1, '#b9a8ff')], 0, 0, 1, 1)
    d.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="3.2" opacity="0.9"/>'
          % (cx, cy, r - 1.5, rainbow))
    d.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#6fa8d8" stroke-width="2" opacity="0.75"/>' % (cx, cy, r))
    d.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
          'opacity="0.95"/>' % (num(cx - r * 0.62), num(cy - r * 0.05), num(cx - r * 0.6), num(cy - r * 0.6),
                                num(cx - r * 0.08), num(cy - r * 0.66)))
    d.add('<circle cx="%s" cy="%s" r="3.2" fill="#ffffff"/>' % (num(cx + r * 0.42), num(cy + r * 0.45)))
    return d


# ---------------------------------------------------------------- background

FLOOR = ('#dff7ef', '#ccefe4')
BED = Tone('#ffb3c8', shade='#f797b3', outline='#c9557f', highlight='#ffe0ea')
PAPER = Tone('#fffaf4', shade='#f1e6da', outline='#c9a98c', highlight='#ffffff')
HONEY = Tone('#ffc24d', shade='#f2a52e', outline='#b86f12', highlight='#ffe9a8')


def wax_warmer(d, cx, base):
    """The wax warmer: a lilac pot of honey wax with a wooden spatula in it (picture points)."""
    out = []
    pot = [rrect(cx - 52, base - 78, 104, 78, 22)]
    out.append(blob(d, pot, style.LILAC, depth=10, shadow_lift=6))
    rimp = [ellipse(cx, base - 78, 56, 16)]
    out.append(blob(d, rimp, style.PURPLE, ow=4.5, shadow=0, depth=4))
    out.append(blob(d, [ellipse(cx, base - 79, 44, 10)], HONEY, ow=3, shadow=0, depth=3))
    stick = [rrect(cx + 4, base - 150, 16, 84, 8, rot=18)]
    out.append(blob(d, stick, style.WOOD, ow=4, shadow=0.5, depth=4))
    drip = [path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % tuple(num(v) for v in (
        cx - 30, base - 80, cx - 30, base - 60, cx - 22, base - 52, cx - 20, base - 64,
        cx - 18, base - 72, cx - 14, base - 80, cx - 30, base - 80)))]
    out.append(blob(d, drip, HONEY, ow=3, shadow=0, depth=2))
    out.append('<path d="M%s %s L%s %s" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.55"/>'
               % (num(cx - 38), num(base - 60), num(cx - 38), num(base - 24)))
    for k in range(3):
        x = cx - 22 + k * 22
        out.append('<path d="M%s %s q8 -12 0 -24 q-8 -12 0 -24" fill="none" stroke="#ffffff" stroke-width="4" '
                   'stroke-linecap="round" opacity="0.7"/>' % (num(x), num(base - 104)))
    out.append(gloss(d, pot, 0.8))
    return ''.join(out)


def plant(d, cx, base):
    out = []
    for a, L in ((-35, 64), (-10, 78), (16, 70), (40, 58)):
        r = math.radians(a)
        tip = (cx + L * math.sin(r), base - 60 - L * math.cos(r))
        leaf = [ellipse((cx + tip[0]) / 2, (base - 60 + tip[1]) / 2, 14, L / 2, a)]
        out.append(blob(d, leaf, style.GREEN, ow=4, shadow=0.5, depth=4))
    pot = [path('M%s %s L%s %s L%s %s L%s %s Z' % tuple(num(v) for v in (
        cx - 40, base - 66, cx + 40, base - 66, cx + 30, base, cx - 30, base)))]
    out.append(blob(d, pot, style.CORAL, depth=8, shadow_lift=6))
    out.append(paint([rrect(cx - 44, base - 72, 88, 16, 8)], mix(style.CORAL.base, '#ffffff', 0.3)))
    out.append(gloss(d, pot, 0.7))
    return ''.join(out)


@image('V6_Bg.png', 768, 1024)
def background(w, h):
    """The waxing salon seen from above: a mint tiled floor and a pink padded treatment bed with
    a strip of paper sheet down it, on which the leg lies from the top of the screen to under
    the tool panel. Tufted buttons on the cushion; the wax warmer and a plant stand in the
    lower corners, clear of the leg, the gauge and the controls."""
    d = Doc(w, h)
    rng = random.Random(66)
    floor = d.gradient([(0, FLOOR[0]), (1, FLOOR[1])], 0, 0, 0.3, 1)
    d.add('<rect width="768" height="1024" fill="%s"/>' % floor)
    for x in range(-100, 900, 80):
        d.add('<rect x="%d" y="-200" width="3" height="1500" fill="#ffffff" opacity="0.6" transform="rotate(45 %d 512)"/>'
              % (x, x))
        d.add('<rect x="%d" y="-200" width="3" height="1500" fill="#ffffff" opacity="0.6" transform="rotate(-45 %d 512)"/>'
              % (x, x))
    bed = [rrect(34, -60, 648, 1150, 80)]
    d.add(blob(d, bed, BED, depth=24, shadow_lift=12))
    m = d.inside(bed)
    tufts = []
    for j, y in enumerate(range(60, 1000, 110)):
        for x in range(92 + (44 if j % 2 else 0), 680, 88):
            tufts.append('<circle cx="%d" cy="%d" r="7" fill="%s"/><circle cx="%d" cy="%d" r="3" fill="%s"/>'
                         % (x, y, BED.shade, x - 2, y - 2, BED.highlight))
    seams = ''.join('<path d="M%d %d L%d %d" stroke="%s" stroke-width="3" opacity="0.5"/>' % (
        x, y, x + 44, y + 55, BED.shade) for x in range(92, 640, 88) for y in range(60, 900, 110))
    d.add('<g mask="%s">%s%s</g>' % (m, seams, ''.join(tufts)))
    sheet = [rrect(146, -40, 440, 1110, 26, rot=-1)]
    d.add(blob(d, sheet, PAPER, ow=4.5, depth=12, shadow_lift=6))
    ms = d.inside(sheet)
    # The paper roll's print: little hearts down both edges and a perforation across.
    hearts = ''.join(paint([heart(x, y, 18)], '#ffd3e2') for y in range(40, 1000, 60)
                     for x in (172 + y * 0.017, 560 + y * 0.017))
    d.add('<g mask="%s">%s<path d="M140 %d L590 %d" stroke="%s" stroke-width="3" stroke-dasharray="10 10" '
          'opacity="0.8"/></g>' % (ms, hearts, 1024 - 300, 1024 - 308, PAPER.shade))
    d.add(wax_warmer(d, 112, 1024 - 196))
    d.add(plant(d, 676, 1024 - 194))
    d.add(sparkles(rng, (20, 60, 750, 1000), 14, 5, 11, ('#ffffff', '#fff2a8')))
    return d
