"""The girl's right hand, palm down, fingers up and spread a little, in design points
(origin bottom-left, y up) as it lies in hand cleaning at (374, 427).

Its shape is laid out around where the game puts things on it: every dirt patch, red spot,
soap and cream spot and all thirty foam points fall on skin (the asset tests check this
against the rendered image). The same drawing, scaled, is the hand on menu cards and skin
swatches, so the hand looks the same everywhere.
"""
import math

from . import style
from .style import mix, Tone
from .svg import (blob, blob_path, curve, ellipse, line, poly, paint, shading, gloss, num,
                  outside, smooth_open_d, detail, circle)

# Back of the hand: wrist at the bottom, knuckle line at the top, pinky side lower.
PALM = [(286, 336), (248, 420), (222, 500), (212, 582), (230, 662), (290, 704), (370, 716),
        (455, 706), (530, 670), (568, 602), (572, 500), (552, 410), (498, 338), (392, 318)]
# Fingers as (base, tip centre, width): index, middle, ring, pinky.
FINGERS = [((282, 650), (256, 796), 80), ((366, 668), (362, 806), 84),
           ((450, 660), (468, 796), 80), ((530, 626), (558, 740), 70)]
THUMB = ((262, 424), (150, 568), 88)
FOREARM = [(292, 384), (482, 384), (506, -60), (268, -60)]
SLEEVE_TOP = 250


class Frame:
    """Maps design points into a picture: T(x, y) -> svg point, with s points per point."""

    def __init__(self, T, s=1.0):
        self.T, self.s = T, s

    def pts(self, pts):
        return [self.T(x, y) for x, y in pts]


def design_frame():
    return Frame(lambda x, y: (x, 1024 - y), 1.0)


def icon_frame(cx, cy, k, rot=0.0):
    """The hand scaled by k and rotated (degrees, clockwise) about its own (374, 427),
    which lands on (cx, cy)."""
    a = math.radians(rot)
    c, s = math.cos(a), math.sin(a)

    def T(x, y):
        dx, dy = (x - 374) * k, -(y - 427) * k
        return (cx + dx * c - dy * s, cy + dx * s + dy * c)
    return Frame(T, k)


def _dir(b, t):
    dx, dy = t[0] - b[0], t[1] - b[1]
    L = math.hypot(dx, dy)
    return dx / L, dy / L, L


def finger(F, b, t, w, taper=0.86):
    """A finger from its base (inside the palm) to a round tip, a little slimmer at the tip."""
    ux, uy, L = _dir(b, t)
    nx, ny = uy, -ux
    r = w * taper / 2
    k = 0.56
    P = lambda x, y: '%s %s' % tuple(num(v) for v in F.T(x, y))
    bl = (b[0] - nx * w / 2, b[1] - ny * w / 2)
    br = (b[0] + nx * w / 2, b[1] + ny * w / 2)
    tl = (t[0] - nx * r, t[1] - ny * r)
    tr = (t[0] + nx * r, t[1] + ny * r)
    top = (t[0] + ux * r, t[1] + uy * r)
    R = w / 2
    bot = (b[0] - ux * R, b[1] - uy * R)
    # Round at both ends: the base hides in the palm, except for the thumb's, which shows.
    d = ('M%s L%s C%s %s %s C%s %s %s L%s C%s %s %s C%s %s %s Z' % (
        P(*bl), P(*tl),
        P(tl[0] + ux * r * k, tl[1] + uy * r * k), P(top[0] - nx * r * k, top[1] - ny * r * k), P(*top),
        P(top[0] + nx * r * k, top[1] + ny * r * k), P(tr[0] + ux * r * k, tr[1] + uy * r * k), P(*tr),
        P(*br),
        P(br[0] - ux * R * k, br[1] - uy * R * k), P(bot[0] + nx * R * k, bot[1] + ny * R * k), P(*bot),
        P(bot[0] - nx * R * k, bot[1] - ny * R * k), P(bl[0] - ux * R * k, bl[1] - uy * R * k), P(*bl)))
    from .svg import path
    return path(d)


def union(F, forearm=True):
    """The silhouette: palm, fingers, thumb (and forearm) as one union."""
    prims = [blob_path(F.pts(PALM))]
    for b, t, w in FINGERS + [THUMB]:
        prims.append(finger(F, b, t, w))
    if forearm:
        prims.append(poly(F.pts(FOREARM), smooth=30 * F.s))
    return prims


def palm_only(F):
    return [blob_path(F.pts(PALM)), poly(F.pts(FOREARM), smooth=30 * F.s)]


def nail_prims(F):
    out = []
    for b, t, w in FINGERS + [THUMB]:
        ux, uy, L = _dir(b, t)
        c = (t[0] - ux * w * 0.1, t[1] - uy * w * 0.1)
        p = F.T(*c)
        q = F.T(c[0] + ux, c[1] + uy)
        ang = math.degrees(math.atan2(q[1] - p[1], q[0] - p[0])) - 90
        out.append(ellipse(p[0], p[1], w * 0.26 * F.s, w * 0.32 * F.s, ang))
    return out


def draw(doc, skin, F, sleeve=True, nails=True, ow=None, shadow=1.0, sleeve_tone=None, fine=True):
    ow = style.OUT if ow is None else ow
    out = []
    u = union(F)
    out.append(blob(doc, u, skin, ow=ow, shadow=shadow, depth=26 * F.s, shade=1.0, hi=0.9))
    # Each finger is rounded on its own too: a soft shade down its right side and light on
    # its left, kept off the back of the hand so the palm stays one smooth surface.
    keep_off_palm = outside(doc, palm_only(F), soft=8 * F.s)
    fingers = ''.join(shading(doc, [finger(F, b, t, w)], skin, 0.8, 0.7, depth=w * 0.17 * F.s)
                      for b, t, w in FINGERS + [THUMB])
    out.append('<g mask="%s">%s</g>' % (keep_off_palm, fingers))
    if fine:
        out.append(_details(skin, F))
    if nails:
        for n in nail_prims(F):
            out.append(blob(doc, [n], style.NAIL, ow=ow * 0.55, shadow=0, depth=4 * F.s))
            out.append(gloss(doc, [n], 1.0))
    if sleeve:
        out.append(_sleeve(doc, F, ow, sleeve_tone or style.LILAC))
    return ''.join(out)


def _details(skin, F):
    out = []
    line_c = mix(skin.shade, skin.outline, 0.35)
    s = F.s
    # Knuckle blush and creases.
    for b, t, w in FINGERS:
        ux, uy, L = _dir(b, t)
        nx, ny = uy, -ux
        k = (b[0] + ux * 18, b[1] + uy * 18)
        p = F.T(*k)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.16"/>'
                   % (num(p[0]), num(p[1]), num(w * 0.3 * s), num(w * 0.16 * s), skin.blush))
        for frac, half in ((0.5, 0.2), (0.56, 0.14)):
            m = (b[0] + ux * L * frac, b[1] + uy * L * frac)
            a = F.T(m[0] - nx * w * half, m[1] - ny * w * half)
            c = F.T(m[0] + nx * w * half, m[1] + ny * w * half)
            mid = F.T(m[0] - ux * 5, m[1] - uy * 5)
            out.append(detail('M%s %s Q%s %s %s %s' % (num(a[0]), num(a[1]), num(mid[0]), num(mid[1]),
                                                        num(c[0]), num(c[1])), line_c, 3.0 * s, 0.75))
        # Fingertip blush, just below the nail.
        tip = F.T(t[0] - ux * w * 0.62, t[1] - uy * w * 0.62)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.22"/>'
                   % (num(tip[0]), num(tip[1]), num(w * 0.28 * s), num(w * 0.14 * s), skin.blush))
    # Where two fingers part, a short line runs down into the back of the hand.
    for (b1, t1, w1), (b2, t2, w2) in zip(FINGERS, FINGERS[1:]):
        top = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2 + 44)
        bot = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2 + 10)
        a, c = F.T(*top), F.T(*bot)
        out.append(detail('M%s %s L%s %s' % (num(a[0]), num(a[1]), num(c[0]), num(c[1])),
                          line_c, 3.0 * s, 0.55))
    # Thumb joint crease and the soft fold where the thumb leaves the hand.
    b, t, w = THUMB
    ux, uy, L = _dir(b, t)
    nx, ny = uy, -ux
    m = (b[0] + ux * L * 0.62, b[1] + uy * L * 0.62)
    a = F.T(m[0] - nx * w * 0.2, m[1] - ny * w * 0.2)
    c = F.T(m[0] + nx * w * 0.2, m[1] + ny * w * 0.2)
    mid = F.T(m[0] - ux * 6, m[1] - uy * 6)
    out.append(detail('M%s %s Q%s %s %s %s' % (num(a[0]), num(a[1]), num(mid[0]), num(mid[1]), num(c[0]), num(c[1])),
                      line_c, 3.0 * s, 0.7))
    fold = [F.T(240, 560), F.T(252, 520), F.T(254, 486)]
    out.append(detail(smooth_open_d(fold), line_c, 3.0 * s, 0.45))
    # A faint wrist crease.
    wr = [F.T(318, 360), F.T(392, 350), F.T(462, 362)]
    out.append(detail(smooth_open_d(wr), line_c, 3.0 * s, 0.35))
    return ''.join(out)


def _sleeve(doc, F, ow, tone):
    s = F.s
    y = SLEEVE_TOP
    body = [poly(F.pts([(250, y), (524, y), (548, -70), (226, -70)]), smooth=26 * s)]
    out = [blob(doc, body, tone, ow=ow, shadow=0.5, depth=18 * s)]
    # A lace frill at the cuff, over the sleeve's edge.
    frill = [circle(*F.T(x, y + 4), 15 * s) for x in range(258, 524, 22)]
    frill.append(poly(F.pts([(248, y + 4), (526, y + 4), (528, y - 16), (246, y - 16)]), smooth=8 * s))
    out.append(blob(doc, frill, style.WHITE, ow=ow, shadow=0.6, depth=6 * s))
    # Little hearts printed on the sleeve.
    from .svg import heart
    for hx, hy in ((300, y - 60), (400, y - 40), (470, y - 110), (350, y - 140)):
        p = F.T(hx, hy)
        out.append(paint([heart(p[0], p[1], 26 * s)], mix(tone.base, '#ffffff', 0.45)))
    return ''.join(out)
