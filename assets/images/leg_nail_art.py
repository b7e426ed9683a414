"""Leg nail art: the beach-towel lounge, the girl's two feet side by side (toes up), the ten
toenails the polish tints and their shine, the toe rings, anklets and sandals the child puts on,
the bottom panel's category buttons, item tiles, page arrows and close cross.

Both feet are the girl's leg of every leg scene (lib/leg.py): the right foot placed so its
five toenails fall on the right-hand toenail spots, the left foot its mirror image on the
left-hand spots. Everything worn is drawn in design points on those feet, so a strap spans the
foot where it crosses it and an anklet wraps the ankle at its height.

The game stacks a sandal in three layers: the back (sole and the straps' far side) under the
feet, the upper leg (the same feet again, from the ankles to the toes' roots) over it, and the
front straps on top. The back is also kept clear of the feet themselves, so the toes, which
the upper leg leaves out to show the nails beneath it, never vanish under a sole.
"""
import math
import random

from lib import icons, leg, outline, style
from lib.parts import button_doc, icon_tone, round_button, sparkles
from lib.style import Tone, mix
from lib.svg import (placed, Doc, blob, bbox_of, blob_path, circle, curve, drop_shadow, ellipse, gloss, heart, line, num,
                     paint, path, poly, register, image, ring, rrect, smooth_closed_d, smooth_open_d, sparkle, star)
from nail_art_hand import (Around, GOLD, PEARL, ROSE_GOLD, RUBY, SILVER, chain, crown, flower, gem, heart_gem, pearl,
                           setting, square_gem, star_gem)
from nail_zoom import TILE
from nail_zoom_decor import bottle as polish_bottle

# Where the game puts each picture (its centre) and how big each is.
LEG_POS, LEG_SIZE = (384, 442), (768, 1000)
NAIL_POS, NAIL_SIZE = (385, 852), (600, 190)
UPPER_POS, UPPER_SIZE = (384, 512), (768, 496)
# The upper leg shows y 300 to 724 of its box (264 to 760).
UPPER_MARGIN = 36
BACK_POS, BACK_SIZE = (384, 512), (768, 900)
FRONT_POS, FRONT_SIZE = (384, 552), (768, 500)
ANKLET_POS, ANKLET_SIZE = (383, 521), (620, 150)
RING_POS, RING_SIZE = (448, 817), (132, 76)

# The toenail spots the glitter and stickers sit on: position and scale, left foot's big toe
# first, then the right's, and so on out to the little toes.
SPOTS = [((308.4, 896), 1), ((462, 898.7), 1), ((238.8, 890.59), 0.7), ((531.6, 892.39), 0.7),
         ((192, 866.25), 0.7), ((578.4, 864.45), 0.7), ((151.2, 839.21), 0.6), ((618, 839.21), 0.6),
         ((115.2, 782.42), 0.45), ((654, 778.82), 0.45)]
# A toenail at scale 1, outline included, is about the 50x44 a decoration covers there.
NAIL_W, NAIL_H = 46.0, 40.0
NAIL_OW = 3.0

POLISH = [(250, 233, 62), (250, 105, 22), (222, 0, 2), (255, 213, 233), (255, 183, 111), (29, 255, 226),
          (0, 97, 24), (0, 46, 10), (0, 183, 253), (0, 28, 251), (66, 1, 118), (255, 35, 153), (0, 0, 0),
          (255, 0, 0), (196, 4, 251)]

THUMB_POS = [(70, 90), (195, 90), (320, 90), (445, 90), (570, 90), (695, 90)]
THUMB_SIZE = (116, 112)
SLOTS = [(110, 80), (220, 80), (330, 80), (440, 80), (550, 80), (660, 80)]
ITEM_SIZE = (100, 100)
PRE_POS, NEXT_POS, ARROW_SIZE = (30, 80), (738, 80), (56, 100)
CLOSE_POS, CLOSE_SIZE = (716, 196), (70, 70)

# Heights (design y) where the sandals' straps cross the feet and the anklets wrap the ankles:
# the ankle strap sits up the shin from the anklet, the instep straps stop short of the toes'
# roots so the toenails and the toe ring stay clear.
ANKLE_STRAP_Y = 462
ANKLET_Y = ANKLET_POS[1]


def Y(y):
    return 1024 - y


# ---------------------------------------------------------------- the two feet

def _fit(dst):
    """The leg's pose (scale, turn, ankle) that best lays its five toenails on dst, big toe first."""
    src = leg.NAILS
    n = len(src)
    sx, sy = sum(p[0] for p in src) / n, sum(p[1] for p in src) / n
    dx, dy = sum(p[0] for p in dst) / n, sum(p[1] for p in dst) / n
    a = b = c = 0.0
    for (x, y), (u, v) in zip(src, dst):
        x, y, u, v = x - sx, y - sy, u - dx, v - dy
        a += x * u + y * v
        b += x * v - y * u
        c += x * x + y * y
    k, rot = math.hypot(a, b) / c, math.degrees(math.atan2(b, a))
    r = math.radians(rot)
    X, Y_ = leg.ANKLE[0] - sx, leg.ANKLE[1] - sy
    ankle = (dx + k * (X * math.cos(r) - Y_ * math.sin(r)), dy + k * (X * math.sin(r) + Y_ * math.cos(r)))
    return leg.Pose(ankle=ankle, k=k, rot=rot)


# The left foot is the right one seen in a mirror about this line, the middle of the spot pairs.
MIRROR_X = sum(SPOTS[i][0][0] + SPOTS[i + 1][0][0] for i in range(0, 10, 2)) / 10


class Foot:
    """One foot: the leg's pose for it, and whether it is the mirrored (left) one. Its spots are
    the SPOTS indices of its toenails, big toe first."""

    def __init__(self, mirrored):
        self.mirrored = mirrored
        self.spots = list(range(0 if mirrored else 1, 10, 2))
        dst = [self.flip(SPOTS[i][0]) for i in self.spots]
        self.pose = _fit(dst)
        self.outline = [self.flip(p) for p in self.pose.outline()]
        self.polygon = outline.spline(self.outline, 8)

    def flip(self, p):
        return (2 * MIRROR_X - p[0], p[1]) if self.mirrored else p

    def frame(self):
        """Leg design points -> picture, through the mirror for the left foot."""
        if self.mirrored:
            return leg.Frame(lambda x, y: (2 * MIRROR_X - x, 1024 - y), 1.0)
        return leg.design_frame()

    def toe_angles(self):
        """Each toe's heading, degrees clockwise from straight up on screen, big toe first."""
        return [(-t.angle if self.mirrored else t.angle) for t in leg.toes(self.pose)]

    def edges(self, y):
        """Leftmost and rightmost design x of the foot (or leg) across height y."""
        xs = []
        poly_ = self.polygon
        for (x1, y1), (x2, y2) in zip(poly_, poly_[1:] + poly_[:1]):
            if (y1 > y) != (y2 > y):
                xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
        return min(xs), max(xs)

    def silhouette(self):
        """The foot and leg's outline as one primitive, in picture points of a design-space image."""
        return blob_path([(x, Y(y)) for x, y in self.outline])


LEFT, RIGHT = Foot(True), Foot(False)
FEET = (LEFT, RIGHT)


def spot_angle(i):
    """The heading of the toe under spot i (index into SPOTS)."""
    foot = LEFT if i % 2 == 0 else RIGHT
    return foot.toe_angles()[foot.spots.index(i)]


def _legs(d, skin, shadow=1.0):
    return ''.join(leg.draw(d, skin, f.frame(), pose=f.pose, nails=False, shadow=shadow) for f in FEET)


def _leg_image(tone):
    def draw(w, h):
        d = placed(w, h, LEG_POS)
        d.add(_legs(d, style.SKINS[tone]))
        return d
    return draw


# Centred at y 442, 1000 tall: from the big toes' tips (y 933) down past the bottom of the
# screen, under the panel, where the trouser cuffs run out.
for _k in range(1, 5):
    register('V8_Leg%d.png' % _k, LEG_SIZE[0], LEG_SIZE[1], _leg_image(_k), module=__name__, exact=True)


def _upper_leg(tone):
    def draw(w, h):
        # The same feet again over the sandal's back, from below the ankle straps' far side to
        # the toes' roots. Kept UPPER_MARGIN inside the box: there the soft shading is the
        # same as on the feet beneath, so the cut never shows; near the box's edges it is not
        # (its blurs see nothing past them). No drop shadow: the feet beneath already cast it.
        d = placed(w, h, UPPER_POS)
        x0, y0 = UPPER_POS[0] - w / 2, Y(UPPER_POS[1]) - h / 2 + UPPER_MARGIN
        m = d.mask('<rect x="%s" y="%s" width="%s" height="%s" fill="#fff"/>' % (
            num(x0), num(y0), num(w), num(h - 2 * UPPER_MARGIN)), (x0, y0, x0 + w, y0 + h - 2 * UPPER_MARGIN), pad=0)
        d.add('<g mask="%s">%s</g>' % (m, _legs(d, style.SKINS[tone], shadow=0)))
        return d
    return draw


for _k in range(1, 5):
    register('V8_UpperLeg%d.png' % _k, UPPER_SIZE[0], UPPER_SIZE[1], _upper_leg(_k), module=__name__, exact=True)


# ---------------------------------------------------------------- toenails and their shine

def toenail_d(cx, cy, w, h, deg=0.0):
    """A toenail's path centred on picture point (cx, cy), w across and h long, its free edge
    turned deg clockwise from straight up: rounded at the cuticle like a nail bed, a little
    wider and gently squared at the free edge. Glitter and stickers can share this shape."""
    a = math.radians(deg)
    up, right = (math.sin(a), -math.cos(a)), (math.cos(a), math.sin(a))
    hb, ht = w * 0.44, w * 0.5
    cb, ce = h * 0.42, h * 0.24
    b, t = -h / 2, h / 2

    def P(u, v):
        return '%s %s' % (num(cx + u * right[0] + v * up[0]), num(cy + u * right[1] + v * up[1]))
    return ('M%s C%s %s %s C%s %s %s L%s C%s %s %s C%s %s %s Z' % (
        P(-hb, b + cb), P(-hb, b + cb * 0.42), P(-hb * 0.56, b), P(0, b),
        P(hb * 0.56, b), P(hb, b + cb * 0.42), P(hb, b + cb),
        P(ht, t - ce), P(ht, t - ce * 0.4), P(ht * 0.62, t), P(0, t),
        P(-ht * 0.62, t), P(-ht, t - ce * 0.4), P(-ht, t - ce)))


def toenail_prim(i, grow=0.0):
    (x, y), s = SPOTS[i]
    g = 2 * grow
    return path(toenail_d(x, Y(y), NAIL_W * s + g, NAIL_H * s + g, spot_angle(i)),
                (x - NAIL_W * s / 2 - grow, Y(y) - NAIL_H * s / 2 - grow,
                 x + NAIL_W * s / 2 + grow, Y(y) + NAIL_H * s / 2 + grow))


# White with the softest cool shading: the game multiplies the picture by the polish colour,
# so white gives that colour exactly, the shade a slightly deeper one and the outline a dark
# shade of it, the house's outline rule.
BARE = Tone('#ffffff', shade='#e6e1ec', outline='#b3a9c2', highlight='#ffffff')


@image('V8_Nail.png', NAIL_SIZE[0], NAIL_SIZE[1])
def nails(w, h):
    # At (385, 852): x 85-685, y 757-947, round every toenail of both feet.
    d = placed(w, h, NAIL_POS)
    for i, (_, s) in enumerate(SPOTS):
        n = [toenail_prim(i)]
        d.add(blob(d, n, BARE, ow=max(1.8, NAIL_OW * s), shadow=0, depth=6 * s, shade=0.9, hi=0.6))
    return d


@image('V8_NailShine.png', NAIL_SIZE[0], NAIL_SIZE[1])
def nail_shine(w, h):
    # Over the tinted nails and under any glitter: candy gloss streaks and a glint on each.
    d = placed(w, h, NAIL_POS)
    for i, ((x, y), s) in enumerate(SPOTS):
        n = [toenail_prim(i)]
        d.add(gloss(d, n, 1.15, width=max(2.5, 6 * s)))
        # A soft sheen along the far side, so the nail reads domed under a dark polish.
        a = math.radians(spot_angle(i))
        up, right = (math.sin(a), -math.cos(a)), (math.cos(a), math.sin(a))

        def P(u, v):
            return (x + u * right[0] + v * up[0], Y(y) + u * right[1] + v * up[1])
        p0, p1, p2 = (P(NAIL_W * s * 0.3, -NAIL_H * s * 0.22), P(NAIL_W * s * 0.33, 0),
                      P(NAIL_W * s * 0.28, NAIL_H * s * 0.2))
        d.add('<g mask="%s"><path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
              'stroke-linecap="round" opacity="0.35"/></g>' % (
                  d.inside(n), num(p0[0]), num(p0[1]), num(p1[0]), num(p1[1]), num(p2[0]), num(p2[1]),
                  num(max(1.5, 3.5 * s))))
        if s >= 0.7:
            g = P(-NAIL_W * s * 0.2, NAIL_H * s * 0.26)
            d.add(sparkle(g[0], g[1], 6.5 * s, '#ffffff', 0.95))
    return d


# ---------------------------------------------------------------- small pieces

def _away(tone, k):
    """The tone turned away from the light by k (0 facing us, 1 round the side)."""
    if k <= 0:
        return tone
    return Tone(mix(tone.base, tone.shade, k), shade=mix(tone.shade, tone.outline, 0.35 * k), outline=tone.outline,
                highlight=mix(tone.highlight, tone.base, 0.6 * k))


def bow(d, cx, cy, s, tone, ow=3.5):
    """A ribbon bow about s across: two loops, two tails and a knot."""
    loops = [ellipse(cx - s * 0.27, cy - s * 0.02, s * 0.25, s * 0.17, -18),
             ellipse(cx + s * 0.27, cy - s * 0.02, s * 0.25, s * 0.17, 18)]
    tails = [poly([(cx + k * s * 0.05, cy), (cx + k * s * 0.26, cy + s * 0.36), (cx + k * s * 0.1, cy + s * 0.32)],
                  smooth=s * 0.04) for k in (-1, 1)]
    knot = [circle(cx, cy, s * 0.1)]
    return (blob(d, tails, tone, ow=ow, shadow=0.5, depth=s * 0.05) +
            blob(d, loops, tone, ow=ow, shadow=0.6, depth=s * 0.1) + gloss(d, loops, 0.8) +
            blob(d, knot, tone, ow=ow * 0.9, shadow=0, depth=s * 0.04))


def starfish(d, cx, cy, r, tone=style.CORAL, ow=3.5):
    s = [star(cx, cy, r, r * 0.45, smooth=r * 0.22)]
    out = blob(d, s, tone, ow=ow, shadow=0.6, depth=r * 0.22, shadow_lift=2)
    out += ''.join('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.7"/>' % (
        num(cx + r * 0.5 * math.cos(math.radians(a))), num(cy + r * 0.5 * math.sin(math.radians(a))), num(r * 0.08))
        for a in range(-90, 270, 72))
    return out + gloss(d, s, 0.7)


def shell(d, cx, cy, s, tone=style.PEACH, ow=3.5):
    """A scallop shell, its hinge at the bottom."""
    body = [path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % tuple(num(v) for v in (
        cx, cy + s * 0.42,
        cx - s * 0.62, cy + s * 0.1, cx - s * 0.5, cy - s * 0.5, cx, cy - s * 0.46,
        cx + s * 0.5, cy - s * 0.5, cx + s * 0.62, cy + s * 0.1, cx, cy + s * 0.42)),
        (cx - s * 0.5, cy - s * 0.5, cx + s * 0.5, cy + s * 0.42))]
    out = blob(d, body, tone, ow=ow, shadow=0.6, depth=s * 0.12, shadow_lift=2)
    ribs = ''.join('<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.6"/>' % (
        num(cx), num(cy + s * 0.34), num(cx + s * 0.36 * math.sin(math.radians(a))),
        num(cy + s * 0.34 - s * 0.7 * math.cos(math.radians(a))), tone.outline, num(max(1.0, s * 0.05)))
        for a in (-44, -22, 0, 22, 44))
    return out + '<g mask="%s">%s</g>' % (d.inside(body), ribs) + gloss(d, body, 0.7)


def butterfly(d, cx, cy, s, tone=style.SKY, ow=3.5):
    wings = ([ellipse(cx + k * s * 0.24, cy - s * 0.12, s * 0.24, s * 0.2, k * 30) for k in (-1, 1)] +
             [ellipse(cx + k * s * 0.18, cy + s * 0.16, s * 0.16, s * 0.13, -k * 25) for k in (-1, 1)])
    body = [rrect(cx - s * 0.06, cy - s * 0.3, s * 0.12, s * 0.56, s * 0.06)]
    spots = ''.join('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.75"/>'
                    % (num(x), num(cy - s * 0.12), num(s * 0.07)) for x in (cx - s * 0.26, cx + s * 0.26))
    return (blob(d, wings, tone, ow=ow, shadow=0.6, depth=s * 0.08, shadow_lift=2) + spots + gloss(d, wings, 0.7) +
            blob(d, body, style.PURPLE, ow=ow * 0.8, shadow=0, depth=s * 0.04))


def cherries(d, cx, cy, s, ow=3.5):
    def stem(x0, y0, x1, y1):
        return curve('M%s %s Q%s %s %s %s' % tuple(num(v) for v in (cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s,
                                                                      cx + s * 0.1, cy - s * 0.4)), s * 0.07)
    stems = [stem(-0.22, 0.12, -0.1, -0.3), stem(0.22, 0.16, 0.14, -0.2)]
    leaf = [ellipse(cx + s * 0.26, cy - s * 0.38, s * 0.16, s * 0.08, -20)]
    fruit = [circle(cx - s * 0.22, cy + s * 0.2, s * 0.2), circle(cx + s * 0.22, cy + s * 0.24, s * 0.2)]
    return (blob(d, stems, style.GREEN, ow=ow * 0.7, shadow=0.4, depth=1) +
            blob(d, leaf, style.GREEN, ow=ow * 0.8, shadow=0.4) +
            blob(d, fruit, style.RED, ow=ow, shadow=0.6, depth=s * 0.08, shadow_lift=2) + gloss(d, fruit, 1.0))


def _bead(tone, r):
    def draw(d, x, y, k, away):
        c = [circle(x, y, r * k)]
        return (blob(d, c, _away(tone, away), ow=3.0 * k, shadow=0.6, depth=r * k * 0.4, shadow_lift=2) +
                gloss(d, c, 1 - away))
    return draw


def _pearl_bead(r):
    return lambda d, x, y, k, away: pearl(d, x, y, r * k, _away(PEARL, away), ow=2.8 * k)


def _piece(fn):
    """A charm drawn by fn(d, x, y, k) strung as a bead."""
    return lambda d, x, y, k, away: fn(d, x, y, k)


def _shell_bead(tone):
    return _piece(lambda d, x, y, k: shell(d, x, y, 22 * k, tone, ow=3 * k))


# ---------------------------------------------------------------- sandals

SOLE_RIM = 13.0


def _hull(pts):
    pts = sorted(set(pts))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def _grow(hull, r):
    """Each corner of a convex (counter-clockwise, y up) outline pushed r outward."""
    out = []
    n = len(hull)
    for i in range(n):
        a, p, b = hull[i - 1], hull[i], hull[(i + 1) % n]
        nx = ny = 0.0
        for (x0, y0), (x1, y1) in ((a, p), (p, b)):
            L = math.hypot(x1 - x0, y1 - y0) or 1.0
            nx += (y1 - y0) / L
            ny += -(x1 - x0) / L
        L = math.hypot(nx, ny) or 1.0
        out.append((p[0] + nx / L * r, p[1] + ny / L * r))
    return out


def sole_outline(foot, rim=SOLE_RIM):
    """Design points round a foot's sole: its outline from the heel up, with a round heel
    under the ankle, `rim` wider all round."""
    low = ANKLE_STRAP_Y - 8
    pts = [p for p in foot.polygon if p[1] > low]
    x0, x1 = foot.edges(low)
    pts += [((x0 + x1) / 2, low - 46), (x0 + 30, low - 36), (x1 - 30, low - 36)]
    h = _hull(pts)
    # Thin out the dense outline to its corners, so the curve through them stays smooth.
    keep = [h[0]]
    for p in h[1:]:
        if math.hypot(p[0] - keep[-1][0], p[1] - keep[-1][1]) > 14:
            keep.append(p)
    return _grow(keep, rim)


class Strap:
    """A strap across the foot at design height y: from one side of the foot to the other,
    bowed `arch` towards the toes in the middle, running `ext` past the foot's edges on to
    the sole, `width` wide."""

    def __init__(self, y, width, tone, arch=8.0, ext=6.0, pattern=None):
        self.y, self.width, self.tone, self.arch, self.ext, self.pattern = y, width, tone, arch, ext, pattern

    def points(self, foot, back=False):
        x0, x1 = foot.edges(self.y)
        e = self.ext
        a = -self.arch if back else self.arch
        return [(x0 - e, Y(self.y) + 4), ((x0 * 3 + x1) / 4, Y(self.y) - a * 0.75), ((x0 + x1) / 2, Y(self.y) - a),
                ((x0 + 3 * x1) / 4, Y(self.y) - a * 0.75), (x1 + e, Y(self.y) + 4)]

    def centre(self, foot):
        return self.points(foot)[2]

    def ends(self, foot):
        pts = self.points(foot)
        return pts[0], pts[-1]


class Diagonal(Strap):
    """A strap from the foot's left edge at y0 to its right edge at y1."""

    def __init__(self, y0, y1, width, tone, ext=6.0, pattern=None):
        Strap.__init__(self, (y0 + y1) / 2, width, tone, 0, ext, pattern)
        self.y0, self.y1 = y0, y1

    def points(self, foot, back=False):
        (a0, _), (_, b1) = foot.edges(self.y0), foot.edges(self.y1)
        mid = foot.edges(self.y)
        m = ((mid[0] + mid[1]) / 2, Y(self.y) - 4)
        return [(a0 - self.ext, Y(self.y0) + 3), m, (b1 + self.ext, Y(self.y1) + 3)]

    def centre(self, foot):
        return self.points(foot)[1]


class Bar(Strap):
    """A strap up the middle of the foot, from height y0 to y1 (a T-bar)."""

    def __init__(self, y0, y1, width, tone, pattern=None):
        Strap.__init__(self, (y0 + y1) / 2, width, tone, 0, 0, pattern)
        self.y0, self.y1 = y0, y1

    def points(self, foot, back=False):
        pts = []
        for k in range(5):
            y = self.y0 + (self.y1 - self.y0) * k / 4
            x0, x1 = foot.edges(y)
            pts.append(((x0 + x1) / 2, Y(y)))
        return pts

    def centre(self, foot):
        return self.points(foot)[-1]


def _strap(d, pts, width, tone, ow, pattern=None, ends=True):
    band = [curve(smooth_open_d(pts), width)]
    out = [blob(d, band, tone, ow=ow, shadow=0.8, depth=width * 0.3, shadow_lift=3)]
    bb = band[0].bbox
    if pattern:
        out.append('<g mask="%s">%s</g>' % (d.inside(band), pattern(d, pts, width)))
    if ends:
        # Darker at both ends, where it turns down round the foot to the sole.
        g = d.gradient([(0, tone.outline, 0.55), (0.14, tone.shade, 0.0), (0.86, tone.shade, 0.0),
                        (1, tone.outline, 0.55)], bb[0], 0, bb[2], 0, user=True)
        out.append('<g mask="%s"><rect x="%s" y="%s" width="%s" height="%s" fill="%s"/></g>' % (
            d.inside(band), num(bb[0] - 2), num(bb[1] - 2), num(bb[2] - bb[0] + 4), num(bb[3] - bb[1] + 4), g))
    out.append(gloss(d, band, 0.8, box=bb))
    return ''.join(out)


def dots(color, step=14, r=2.6):
    def pattern(d, pts, width):
        out = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
            for k in range(n):
                t = (k + 0.5) / n
                out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
                    num(x0 + (x1 - x0) * t), num(y0 + (y1 - y0) * t), num(r * width / 20), color))
        return ''.join(out)
    return pattern


def stitches(color):
    def pattern(d, pts, width):
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-dasharray="%s %s" '
                'stroke-linecap="round" opacity="0.85"/>' % (
                    smooth_open_d(pts), color, num(width * 0.12), num(width * 0.25), num(width * 0.3)))
    return pattern


class Sandal:
    """A pair of sandals: the sole's colour, the straps over the foot, whether an ankle strap
    goes round behind the ankle, and what sits on the straps: (fn(d, x, y, k), strap index,
    where across: 0 the foot's middle, +1 its outer edge)."""

    def __init__(self, sole, straps, ankle=None, decos=()):
        self.sole, self.straps, self.ankle, self.decos = sole, straps, ankle, decos


def _ankle_strap(tone, width=20, pattern=None):
    return Strap(ANKLE_STRAP_Y, width, tone, arch=-12, ext=8, pattern=pattern)


def _daisy(r):
    return lambda d, x, y, k: flower(d, x, y, r * k, style.WHITE, style.YELLOW, ow=3.2 * k, petals=6)


def _gem_on(tone, r=9, metal=GOLD):
    return lambda d, x, y, k: setting(d, x, y, (r + 1.5) * k, metal, ow=3 * k) + gem(d, x, y, r * k, tone, ow=3 * k)


SANDALS = [
    # Pink jelly T-bars with a heart.
    Sandal(Tone('#ffd1e6', shade='#f7b1d0', outline='#c0608f', highlight='#fff1f7'),
           [Strap(655, 26, style.HOTPINK, pattern=dots('#ffc2df')), Bar(ANKLE_STRAP_Y, 655, 20, style.HOTPINK)],
           ankle=_ankle_strap(style.HOTPINK),
           decos=[(lambda d, x, y, k: heart_gem(d, x, y, 46 * k, style.RED, ow=3.5 * k), 0, 0)]),
    # Golden strappy sandals studded with little stones.
    Sandal(Tone('#e8b884', shade='#d39c64', outline='#8c5a2e', highlight='#f8dcb8'),
           [Strap(598, 19, GOLD), Strap(648, 19, GOLD), Strap(698, 18, GOLD, arch=6)],
           ankle=_ankle_strap(GOLD, 19),
           decos=[(_gem_on(style.MINT, 8), 0, 0), (_gem_on(style.PINK, 8), 1, 0), (_gem_on(style.SKY, 8), 2, 0)]),
    # Mint slides: one broad band and a big flower.
    Sandal(Tone('#ffffff', shade='#ece4f6', outline='#9b86b8', highlight='#ffffff'),
           [Strap(640, 54, style.MINT, arch=10, ext=7, pattern=stitches('#ffffff'))],
           decos=[(lambda d, x, y, k: flower(d, x, y, 36 * k, style.PINK, style.YELLOW, ow=4 * k), 0, 0)]),
    # Sky-blue with a bow, on sunny yellow soles.
    Sandal(Tone('#ffe38a', shade='#f7cd5c', outline='#b98a17', highlight='#fff4c7'),
           [Strap(650, 30, style.SKY, pattern=dots('#ffffff'))],
           ankle=_ankle_strap(style.SKY),
           decos=[(lambda d, x, y, k: bow(d, x, y, 84 * k, style.BLUE, ow=4 * k), 0, 0)]),
    # Lilac criss-cross straps and a star where they cross.
    Sandal(Tone('#f6f0ff', shade='#e4d8f8', outline='#8a6ac0', highlight='#ffffff'),
           [Diagonal(565, 690, 22, style.LILAC), Diagonal(690, 565, 22, style.LILAC)],
           ankle=_ankle_strap(style.LILAC),
           decos=[(lambda d, x, y, k: star_gem(d, x, y, 28 * k, style.YELLOW, ow=3.5 * k), 0, 0)]),
    # White daisy straps on green soles.
    Sandal(Tone('#b8f0c8', shade='#93e0aa', outline='#3f9960', highlight='#e4fbea'),
           [Strap(612, 19, style.WHITE), Strap(675, 19, style.WHITE, arch=6)],
           ankle=_ankle_strap(style.WHITE, 18),
           decos=[(_daisy(24), 0, 0), (_daisy(20), 1, 0.55), (_daisy(20), 1, -0.55)]),
    # Red polka-dot band with cherries.
    Sandal(Tone('#fff3e2', shade='#f3dcc2', outline='#b58f6d', highlight='#ffffff'),
           [Strap(645, 40, style.RED, pattern=dots('#ffffff', 16, 2.2))],
           ankle=_ankle_strap(style.RED, 18),
           decos=[(lambda d, x, y, k: cherries(d, x, y, 60 * k, ow=3.5 * k), 0, 0.05)]),
    # Rainbow slides.
    Sandal(Tone('#ffffff', shade='#ece4f6', outline='#9b86b8', highlight='#ffffff'),
           [Strap(598, 19, style.PINK), Strap(634, 19, style.YELLOW), Strap(670, 19, style.MINT, arch=7),
            Strap(705, 18, style.SKY, arch=6)]),
    # Pink princess sandals lined with pearls.
    Sandal(Tone('#ffc4d8', shade='#f7a6c1', outline='#c0587e', highlight='#ffe8f0'),
           [Strap(652, 26, style.WHITE)],
           ankle=_ankle_strap(style.WHITE, 18),
           decos=[(lambda d, x, y, k: pearl(d, x, y, 11 * k, ow=2.8 * k), 0, u)
                  for u in (-0.72, -0.36, 0, 0.36, 0.72)]),
    # Golden T-bars with a crown, on lilac soles.
    Sandal(Tone('#e2d2ff', shade='#cbb5f7', outline='#7552b5', highlight='#f5efff'),
           [Strap(658, 26, GOLD, pattern=stitches('#fff5c4')), Bar(ANKLE_STRAP_Y, 658, 19, GOLD)],
           ankle=_ankle_strap(GOLD, 19),
           decos=[(lambda d, x, y, k: crown(d, x, y - 6 * k, 58 * k, ow=3.5 * k), 0, 0)]),
]


def _deco_at(strap, foot, across):
    """A point on a strap: across 0 at the foot's middle, +-1 at its outer/inner edge."""
    a, c = strap.ends(foot)
    m = strap.centre(foot)
    side = -across if foot.mirrored else across
    end = c if side > 0 else a
    t = abs(side) * 0.8
    return (m[0] + (end[0] - m[0]) * t, m[1] + (end[1] - m[1]) * t)


def _sole(d, foot, tone, k=1.0):
    pts = [(x, Y(y)) for x, y in sole_outline(foot)]
    top = [blob_path(pts)]
    ow = style.OUT * k
    lift = 5 * min(k, 2.0)
    side = [blob_path([(x + lift * 0.4, y + lift) for x, y in pts])]
    out = [drop_shadow(d, side, ow, 1.0, 6 * k)]
    out.append(paint(side, tone.outline, ow))
    out.append(paint(side, tone.shade))
    out.append(blob(d, top, tone, ow=ow, shadow=0, depth=10 * k))
    # Stitching round the edge of the footbed.
    inner = [(x, Y(y)) for x, y in sole_outline(foot, SOLE_RIM * 0.5)]
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-dasharray="%s %s" '
               'stroke-linecap="round" opacity="0.8"/>' % (smooth_closed_d(inner), tone.outline, num(2.2 * k),
                                                           num(5 * k), num(6 * k)))
    return ''.join(out)


def sandal_back(d, j, feet=FEET, wk=1.0, ok=1.0, far_side=True):
    """The soles and the ankle straps' far side (picture points of a design image). wk
    widens the straps and ok the outlines, for small pictures."""
    s = SANDALS[j - 1]
    out = []
    for foot in feet:
        out.append(_sole(d, foot, s.sole, ok))
        if s.ankle and far_side:
            st = s.ankle
            out.append(_strap(d, st.points(foot, back=True), st.width * wk, _away(st.tone, 0.5), style.OUT * 0.7 * ok))
    return ''.join(out)


def sandal_front(d, j, feet=FEET, wk=1.0, ok=1.0):
    """The straps over the feet and what sits on them."""
    s = SANDALS[j - 1]
    out = []
    ow = style.OUT * 0.7 * ok
    for foot in feet:
        straps = list(s.straps) + ([s.ankle] if s.ankle else [])
        for st in straps:
            out.append(_strap(d, st.points(foot), st.width * wk, st.tone, ow, st.pattern, ends=not isinstance(st, Bar)))
        for fn, k, across in s.decos:
            x, y = _deco_at(s.straps[k], foot, across)
            out.append(fn(d, x, y, wk))
    return ''.join(out)


def _feet_mask(d, grow):
    """Keeps what lies outside both feet (grown by `grow`)."""
    sil = [f.silhouette() for f in FEET]
    bb = bbox_of(sil)
    return d.mask('<rect x="%s" y="%s" width="%s" height="%s" fill="#fff"/>%s' % (
        num(bb[0] - 400), num(bb[1] - 400), num(bb[2] - bb[0] + 800), num(bb[3] - bb[1] + 800),
        paint(sil, '#000', grow)), bb, pad=400)


def _sandal_back_image(j):
    def draw(w, h):
        d = placed(w, h, BACK_POS)
        if j == 0:
            return d
        # Only the sole round the feet shows (from the feet's outline out); the feet's own
        # shadow falls on it.
        sil = [f.silhouette() for f in FEET]
        soles = [blob_path([(x, Y(y)) for x, y in sole_outline(f)]) for f in FEET]
        inner = sandal_back(d, j) + '<g mask="%s">%s</g>' % (d.inside(soles), drop_shadow(d, sil, style.OUT, 1.0))
        d.add('<g mask="%s">%s</g>' % (_feet_mask(d, style.OUT), inner))
        return d
    return draw


def _sandal_front_image(j):
    def draw(w, h):
        d = placed(w, h, FRONT_POS)
        d.add(sandal_front(d, j))
        return d
    return draw


# The back at (384, 512), 900 tall: the soles run from under the heels (y 400) to past the big
# toes (y 950). Number 0 is "no sandals": the same box, empty.
for _j in range(0, 11):
    register('V8_SandleBack%d.png' % _j, BACK_SIZE[0], BACK_SIZE[1], _sandal_back_image(_j), module=__name__)
# The front at (384, 552): y 302-802, the ankle straps (y 462) to the instep straps (up to 720).
for _j in range(1, 11):
    register('V8_SandleFront%d.png' % _j, FRONT_SIZE[0], FRONT_SIZE[1], _sandal_front_image(_j), module=__name__)


# ---------------------------------------------------------------- toe rings

def _orn_gem(tone, r=10):
    return lambda d, cx, cy, k, metal: setting(d, cx, cy, (r + 2) * k, metal) + gem(d, cx, cy, r * k, tone)


def _orn_heart(tone):
    return lambda d, cx, cy, k, metal: heart_gem(d, cx, cy + 1 * k, 30 * k, tone)


def _orn_flower(tone, centre=style.YELLOW):
    return lambda d, cx, cy, k, metal: flower(d, cx, cy, 17 * k, tone, centre)


def _orn_star(tone):
    return lambda d, cx, cy, k, metal: star_gem(d, cx, cy, 17 * k, tone)


def _orn_starfish():
    return lambda d, cx, cy, k, metal: starfish(d, cx, cy, 17 * k)


def _orn_shell():
    return lambda d, cx, cy, k, metal: shell(d, cx, cy, 30 * k)


def _orn_pearl():
    return lambda d, cx, cy, k, metal: setting(d, cx, cy + 2 * k, 9 * k, metal) + pearl(d, cx, cy - 1 * k, 12 * k)


def _orn_butterfly():
    return lambda d, cx, cy, k, metal: butterfly(d, cx, cy, 36 * k, style.PINK)


def _orn_trio(tones):
    def draw(d, cx, cy, k, metal):
        out = ''
        for dx, t, r in ((-14, tones[0], 6), (14, tones[2], 6), (0, tones[1], 8.5)):
            out += setting(d, cx + dx * k, cy, (r + 1.5) * k, metal, ow=3) + gem(d, cx + dx * k, cy, r * k, t, ow=3)
        return out
    return draw


def _orn_square(tone):
    return lambda d, cx, cy, k, metal: setting(d, cx, cy, 12 * k, metal) + square_gem(d, cx, cy, 11 * k, tone)


# Each toe ring: its band's metal and what sits on top.
TOE_RINGS = [
    (GOLD, _orn_gem(style.PINK)),
    (SILVER, _orn_heart(RUBY)),
    (GOLD, _orn_flower(style.HOTPINK)),
    (SILVER, _orn_star(style.YELLOW)),
    (ROSE_GOLD, _orn_starfish()),
    (GOLD, _orn_trio((style.MINT, style.SKY, style.LILAC))),
    (SILVER, _orn_shell()),
    (GOLD, _orn_pearl()),
    (SILVER, _orn_square(style.PURPLE)),
    (GOLD, _orn_butterfly()),
]


def big_toe_at(y):
    """The right foot's big toe at design height y: its middle (design) and half width."""
    t = leg.toes(RIGHT.pose)[0]
    k = (y - t.base[1]) / (t.tip[1] - t.base[1])
    return t.c(k), t.hw(k)


def _toe_ring(j):
    metal, orn = TOE_RINGS[j - 1]

    def draw(w, h):
        d = placed(w, h, RING_POS)
        (cx, cy), hw = big_toe_at(RING_POS[1])
        cy = Y(cy)
        width = 11
        half = hw - 2 - width / 2
        # Across the toe, the ends bending back towards the foot as the band goes round.
        pts = [(cx + half * s, cy + 5 * s * s) for s in [-1 + 2 * i / 6 for i in range(7)]]
        # A metal band darker at both ends, where it turns away round the toe.
        d.add(_strap(d, pts, width, metal, 3.5))
        d.add(orn(d, cx, cy - 1, 0.9, metal))
        return d
    return draw


# 132x76 around (448, 817): the big toe is 96 across there, its middle at x 456.
for _j in range(1, 11):
    register('V8_Ring%d.png' % _j, RING_SIZE[0], RING_SIZE[1], _toe_ring(_j), module=__name__)


# ---------------------------------------------------------------- anklets

def _bead_string(cord, kinds, n=11):
    """Beads (fn(d, x, y, k, away)) on a cord."""
    def draw(d, ar, k):
        m = n if not ar.closed else int(n * 1.5)
        out = []
        if ar.closed:
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
                num(ar.cx), num(ar.cy), num(ar.rx), num(ar.ry), cord, num(2.5 * k)))
        else:
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
                ar.line_d(), cord, num(2.5 * k)))
        for i, (x, y, sc, away, _) in enumerate(ar.pieces(m)):
            out.append(kinds[i % len(kinds)](d, x, y, k * sc, away))
        return ''.join(out)
    return draw


ANKLETS = [
    # Gold chain with three hearts.
    chain(GOLD, [(-0.5, lambda d, x, y, k: heart_gem(d, x, y, 22 * k, style.PINK, ow=3 * k), 15),
                 (0.0, lambda d, x, y, k: heart_gem(d, x, y, 30 * k, RUBY, ow=3 * k), 19),
                 (0.5, lambda d, x, y, k: heart_gem(d, x, y, 22 * k, style.PINK, ow=3 * k), 15)], 23),
    # Shells on a cord: a beach anklet.
    _bead_string('#f2c48f', [_shell_bead(style.PEACH), _bead(style.SKY, 6), _shell_bead(style.ROSE),
                             _bead(style.WHITE, 6)], 11),
    # Pink beads and pearls.
    _bead_string('#f0a8c8', [_bead(style.PINK, 11), _pearl_bead(11)], 11),
    # Silver chain with stars.
    chain(SILVER, [(-0.5, lambda d, x, y, k: star_gem(d, x, y, 11 * k, style.YELLOW, ow=3 * k), 16),
                   (0.0, lambda d, x, y, k: star_gem(d, x, y, 14 * k, GOLD, ow=3 * k), 19),
                   (0.5, lambda d, x, y, k: star_gem(d, x, y, 11 * k, style.YELLOW, ow=3 * k), 16)], 23),
    # Rainbow beads.
    _bead_string('#ffffff', [_bead(t, 10) for t in (style.RED, style.PEACH, style.YELLOW, style.MINT, style.SKY,
                                                     style.LILAC, style.HOTPINK)], 12),
    # Rose-gold chain with a starfish.
    chain(ROSE_GOLD, [(0.0, lambda d, x, y, k: starfish(d, x, y, 17 * k, style.CORAL, ow=3 * k), 20)], 23),
    # A string of pearls.
    _bead_string('#e9dff2', [_pearl_bead(10)], 13),
    # Daisies and mint beads.
    _bead_string('#5fd77f', [_piece(lambda d, x, y, k: flower(d, x, y, 13 * k, style.WHITE, style.YELLOW, ow=3 * k,
                                                               petals=6)), _bead(style.MINT, 7)], 11),
    # Silver chain with blue drops and a butterfly.
    chain(SILVER, [(-0.55, lambda d, x, y, k: gem(d, x, y, 6.5 * k, style.SKY, ow=2.6 * k), 11),
                   (0.0, lambda d, x, y, k: butterfly(d, x, y, 30 * k, style.SKY, ow=3 * k), 18),
                   (0.55, lambda d, x, y, k: gem(d, x, y, 6.5 * k, style.SKY, ow=2.6 * k), 11)], 23),
    # Lilac hearts and white beads.
    _bead_string('#c9b3ff', [_piece(lambda d, x, y, k: heart_gem(d, x, y, 24 * k, style.LILAC, ow=3 * k)),
                             _bead(style.WHITE, 6), _piece(lambda d, x, y, k: heart_gem(d, x, y, 24 * k, style.MINT,
                                                                                       ow=3 * k)),
                             _bead(style.WHITE, 6)], 11),
]


# Anklets are a little bolder than the bracelets of the hand: seen further off.
ANKLET_K = 1.15


def _anklet(j):
    def draw(w, h):
        d = placed(w, h, ANKLET_POS)
        for foot in FEET:
            x0, x1 = foot.edges(ANKLET_Y)
            # The end pieces sit just inside the ankle's edges: they already turn round it.
            d.add(ANKLETS[j - 1](d, Around.wrist((x0 + x1) / 2, Y(ANKLET_Y), (x1 - x0) / 2 - 5, 9), ANKLET_K))
        return d
    return draw


# A matched pair, one round each ankle, in one 620x150 image at (383, 521): x 73-693 holds
# both ankles (x 102-302 and 458-662 at that height) and the charms hanging below.
for _j in range(1, 11):
    register('V8_LegAnklet%d.png' % _j, ANKLET_SIZE[0], ANKLET_SIZE[1], _anklet(_j), module=__name__)


# ---------------------------------------------------------------- panel tiles

TILE_GROUND = {1: '#ffe3f1', 4: '#fff1cf', 5: '#e9dcff', 6: '#daf5ec'}


def tile(d, w, h, ground='#ffe3f1'):
    """The rounded tile every item of the bottom panel sits on (the zoom view's tile colours),
    with a soft ground of the category's colour. Returns the tile's primitives."""
    ow = style.OUT
    t = [rrect(ow + 1, ow + 1, w - 2 * ow - 2, h - 2 * ow - 4, 20)]
    d.add(blob(d, t, TILE, ow=ow, depth=8, shadow_lift=3))
    x0, y0, x1, y1 = t[0].bbox
    g = d.gradient([(0, '#ffffff'), (1, ground)], 0, 0, 0.35, 1)
    d.add('<rect x="%s" y="%s" width="%s" height="%s" rx="14" fill="%s"/>' % (
        num(x0 + 6), num(y0 + 6), num(x1 - x0 - 12), num(y1 - y0 - 12), g))
    return t


def _polish_item(i):
    def draw(w, h):
        d = Doc(w, h)
        tile(d, w, h, TILE_GROUND[1])
        d.add(polish_bottle(d, POLISH[i - 1], w / 2, h / 2 + 11, 0.9))
        return d
    return draw


def ring_picture(d, j, cx, cy, k=1.0):
    """A toe ring stood upright, its ornament on top, as children know rings from pictures."""
    metal, orn = TOE_RINGS[j - 1]
    r = 18 * k
    band = [ring(cx, cy, r, 7 * k)]
    d.add(blob(d, band, metal, ow=3.5 * k, shadow=0.7, depth=3 * k, shadow_lift=2))
    d.add(gloss(d, band, 0.9))
    d.add(orn(d, cx, cy - r - 2 * k, 0.95 * k, metal))


def _ring_item(j):
    def draw(w, h):
        d = Doc(w, h)
        tile(d, w, h, TILE_GROUND[4])
        ring_picture(d, j, w / 2, h / 2 + 9)
        return d
    return draw


def _anklet_item(j):
    def draw(w, h):
        d = Doc(w, h)
        tile(d, w, h, TILE_GROUND[5])
        d.add(ANKLETS[j - 1](d, Around.loop(w / 2, h / 2 - 7, 31, 13), 0.62))
        return d
    return draw


# Sandal pictures: the pair drawn as on the feet, without them, shrunk; straps a little wider
# and outlines much heavier so they still read small.
SANDAL_PAIR_CENTRE = (385, 680)


def sandal_pair(d, j, cx, cy, k):
    a, b = SANDAL_PAIR_CENTRE
    part = sandal_back(d, j, wk=1.5, ok=2.6, far_side=False) + sandal_front(d, j, wk=1.5, ok=2.6)
    return '<g transform="translate(%s %s) scale(%s) translate(%s %s)">%s</g>' % (
        num(cx), num(cy), num(k), num(-a), num(-Y(b)), part)


def _sandal_item(j):
    def draw(w, h):
        d = Doc(w, h)
        tile(d, w, h, TILE_GROUND[6])
        d.add(sandal_pair(d, j, w / 2, h / 2 - 1, 0.122))
        return d
    return draw


# 100x100 in slots 110 apart: ten points of air between tiles, and the page arrows
# (x 2-58 and 710-766) clear of the first and last.
for _i in range(1, 16):
    register('V8_SubItem1_%d.png' % _i, ITEM_SIZE[0], ITEM_SIZE[1], _polish_item(_i), module=__name__)
for _j in range(1, 11):
    register('V8_SubItem4_%d.png' % _j, ITEM_SIZE[0], ITEM_SIZE[1], _ring_item(_j), module=__name__)
    register('V8_SubItem5_%d.png' % _j, ITEM_SIZE[0], ITEM_SIZE[1], _anklet_item(_j), module=__name__)
    register('V8_SubItem6_%d.png' % _j, ITEM_SIZE[0], ITEM_SIZE[1], _sandal_item(_j), module=__name__)


# ---------------------------------------------------------------- category buttons

def _glitter_jar(d, cx, cy, s):
    rng = random.Random(8)
    body = [rrect(cx - s * 0.3, cy - s * 0.2, s * 0.6, s * 0.55, s * 0.16)]
    lid = [rrect(cx - s * 0.34, cy - s * 0.36, s * 0.68, s * 0.2, s * 0.08)]
    out = [blob(d, body, Tone('#f3ecff', shade='#d9cbf5', outline='#7552b5', highlight='#ffffff'), ow=4, depth=6,
                shadow_lift=3)]
    m = d.inside(body)
    flakes = ''.join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
        num(rng.uniform(cx - s * 0.3, cx + s * 0.3)), num(rng.uniform(cy - s * 0.02, cy + s * 0.36)),
        num(rng.uniform(1.2, 2.6)), rng.choice(('#ffc93c', '#ff5aa5', '#6fcbff', '#5fe3b8', '#b995ff')))
        for _ in range(70))
    out.append('<g mask="%s">%s</g>' % (m, flakes))
    out.append(gloss(d, body, 1.0))
    out.append(blob(d, lid, style.HOTPINK, ow=4, depth=3, shadow=0.5) + gloss(d, lid, 0.8))
    for x, y, r, c in ((cx - s * 0.38, cy - s * 0.5, 9, '#ffffff'), (cx + s * 0.36, cy - s * 0.56, 12, '#fff2a8'),
                       (cx + s * 0.05, cy - s * 0.62, 7, '#ffffff')):
        out.append(sparkle(x, y, r, c, 1.0))
    return ''.join(out)


def _sticker_sheet(d, cx, cy, s):
    h = [heart(cx - s * 0.08, cy + s * 0.05, s * 0.62)]
    out = [blob(d, h, style.WHITE, ow=4, depth=4, shadow_lift=3)]
    out.append(paint([heart(cx - s * 0.08, cy + s * 0.07, s * 0.46)], style.HOTPINK.base))
    out.append(gloss(d, [heart(cx - s * 0.08, cy + s * 0.07, s * 0.46)], 0.9))
    st = [star(cx + s * 0.3, cy - s * 0.28, s * 0.2, s * 0.1)]
    out.append(blob(d, st, style.YELLOW, ow=3.5, depth=3, shadow=0.6) + gloss(d, st, 0.8))
    return ''.join(out)


def _main_thumb(k):
    tone = [style.LILAC, style.PURPLE, style.SKY, style.MINT, style.PEACH, style.CORAL][k - 1]

    def draw(w, h):
        d = Doc(w, h)
        r = min(w, h) / 2 - style.OUT - 4
        cx, cy = w / 2, h / 2 - 2
        d.add(round_button(d, cx, cy, r, tone))
        if k == 1:
            d.add(polish_bottle(d, (255, 90, 165), cx, cy + 12, 0.82))
        elif k == 2:
            d.add(_glitter_jar(d, cx, cy + 6, 70))
        elif k == 3:
            d.add(_sticker_sheet(d, cx, cy + 2, 70))
        elif k == 4:
            ring_picture(d, 1, cx, cy + 12, 1.15)
        elif k == 5:
            d.add(ANKLETS[0](d, Around.loop(cx, cy - 6, 29, 13), 0.62))
        else:
            d.add(sandal_pair(d, 4, cx, cy - 1, 0.12))
        return d
    return draw


# Six round buttons 125 apart along the panel: 116 wide leaves air between them.
for _k in range(1, 7):
    register('V8_MainThumb%d.png' % _k, THUMB_SIZE[0], THUMB_SIZE[1], _main_thumb(_k), module=__name__)


def _arrow(back):
    def draw(w, h):
        # Upright pills at the panel's two ends, as wide as fits between the screen's edge and
        # the first and last tiles.
        d = Doc(w, h)
        pill = [rrect(5, 5, w - 11, h - 13, (w - 11) / 2)]
        tone = style.HOTPINK
        d.add(blob(d, pill, tone, depth=8, shadow_lift=4))
        d.add('<g opacity="0.5">%s</g>' % paint([rrect(10, 10, (w - 11) * 0.55, h - 30, (w - 11) * 0.27)],
                                                mix(tone.base, '#ffffff', 0.3)))
        cx, cy, s = w / 2 - 0.5, h / 2 - 4, 17
        k = 1 if back else -1
        chevron = [line([(cx + k * s * 0.42, cy - s), (cx - k * s * 0.48, cy), (cx + k * s * 0.42, cy + s)], 9)]
        d.add(blob(d, chevron, icon_tone(tone), ow=4.5, shadow=0.6, shade=0.8, hi=0, shadow_lift=2))
        d.add(gloss(d, pill, 0.9))
        return d
    return draw


register('V8_SubPanelPre.png', ARROW_SIZE[0], ARROW_SIZE[1], _arrow(True), module=__name__)
register('V8_SubPanelNext.png', ARROW_SIZE[0], ARROW_SIZE[1], _arrow(False), module=__name__)
# Just above the panel's right end, its lower rim tucked behind the panel's top edge.
register('V8_PanelClose.png', CLOSE_SIZE[0], CLOSE_SIZE[1],
         lambda w, h: button_doc(w, h, style.RED, icons.cross, icon_size=0.95), module=__name__)


# ---------------------------------------------------------------- the beach-towel lounge

SAND = ('#fff0d2', '#ffdcae')
SEA = ('#8fe3f0', '#4fc3e6')
TOWEL_STRIPES = ['#ffe0ee', '#ffffff', '#d9f6ec', '#ffffff', '#e9e0ff', '#ffffff', '#fff3c4', '#ffffff']
TOWEL_EDGE = Tone('#ffffff', shade='#f3e6f2', outline='#d58cb6', highlight='#ffffff')


def _wave_d(y, amp, step, x0=-20, x1=790):
    d = 'M%s %s' % (num(x0), num(y))
    x = x0
    while x < x1:
        d += ' Q%s %s %s %s' % (num(x + step / 2), num(y + amp), num(x + step), num(y))
        x += step
    return d


@image('V8_Bg.png', 768, 1024)
def background(w, h):
    """A sunny beach: the sea along the top, warm sand, and a big striped towel the girl's legs
    lie on, its stripes soft so the feet and all they wear read on it. Shells and starfish keep
    to the sand at the edges, clear of the controls and the panel."""
    d = Doc(w, h)
    rng = random.Random(81)
    d.add('<rect width="768" height="1024" fill="%s"/>' % d.gradient([(0, SAND[0]), (1, SAND[1])], 0, 0, 0.3, 1))
    # Sand grains.
    for _ in range(420):
        d.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.5"/>' % (
            num(rng.uniform(0, 768)), num(rng.uniform(60, 1024)), num(rng.uniform(1.2, 2.8)),
            rng.choice(('#f4c98e', '#ffffff', '#efbf86'))))
    # The sea and its foamy edge along the top.
    d.add('<path d="M0 0 L768 0 L768 %s %s Z" fill="%s"/>' % (
        num(Y(958)), _wave_d(Y(958), 14, 64, 768, -1)[1:].replace('M', 'L', 1),
        d.gradient([(0, SEA[1]), (1, SEA[0])], 0, 0, 0, 1)))
    d.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.95"/>'
          % _wave_d(Y(958), 14, 64))
    d.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
          % _wave_d(Y(990), 8, 48, 10, 760))
    d.add(sparkles(rng, (150, 6, 620, 56), 7, 4, 8, ('#ffffff',)))
    # The towel: under the legs from the bottom of the screen to just below the sea.
    x0, x1, top = 58, 710, Y(944)
    towel = [rrect(x0, top, x1 - x0, 1100 - top, 34)]
    body = '<g transform="rotate(-0.8 384 560)">'
    body += blob(d, towel, TOWEL_EDGE, depth=16, shadow_lift=8)
    m = d.inside(towel)
    sw = (x1 - x0 - 16) / len(TOWEL_STRIPES) / 2
    stripes = ''.join('<rect x="%s" y="%s" width="%s" height="1200" fill="%s"/>' % (
        num(x0 + 8 + k * sw), num(top - 20), num(sw + 0.5), TOWEL_STRIPES[k % len(TOWEL_STRIPES)])
        for k in range(2 * len(TOWEL_STRIPES)))
    # A soft terry texture: faint rows of loops.
    loops = ''.join('<path d="M%s %s L%s %s" stroke="#ffffff" stroke-width="2" stroke-dasharray="2 7" '
                    'stroke-linecap="round" opacity="0.55"/>' % (x0, y, x1, y) for y in range(int(top) + 24, 1100, 18))
    body += '<g mask="%s">%s%s</g>' % (m, stripes, loops)
    body += ('<rect x="%s" y="%s" width="%s" height="%s" rx="26" fill="none" stroke="%s" stroke-width="4" '
             'stroke-dasharray="12 10" opacity="0.8"/>' % (num(x0 + 12), num(top + 12), num(x1 - x0 - 24),
                                                           num(1100 - top), TOWEL_EDGE.outline))
    # The fringe along its top edge.
    body += ''.join('<path d="M%s %s L%s %s" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (
        num(x), num(top + 2), num(x + rng.uniform(-3, 3)), num(top - 15), TOWEL_STRIPES[(i // 2) * 2 % 8]
        if i % 4 else TOWEL_EDGE.outline) for i, x in enumerate(range(int(x0) + 20, int(x1) - 14, 12)))
    body += '</g>'
    d.add(body)
    # Beach things on the sand at the two sides.
    d.add(starfish(d, 30, Y(640), 22, style.CORAL, ow=4.5))
    d.add(shell(d, 28, Y(470), 34, style.PEACH, ow=4))
    d.add(shell(d, 34, Y(300), 28, style.ROSE, ow=4))
    d.add(starfish(d, 738, Y(560), 20, style.YELLOW, ow=4.5))
    d.add(shell(d, 740, Y(400), 30, style.LILAC, ow=4))
    d.add(shell(d, 736, Y(260), 26, style.PEACH, ow=4))
    d.add(''.join('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.7" stroke="#f2c48f" stroke-width="1.5"/>'
                  % (num(x), num(Y(y)), num(r)) for x, y, r in ((24, 760, 5), (44, 744, 3.5), (744, 660, 4.5),
                                                               (726, 470, 3.5), (30, 380, 3.5))))
    return d
