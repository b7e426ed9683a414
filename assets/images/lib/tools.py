"""Care tools, drawn upright in their own units and posed into a picture.

A pose moves the primitives (not a group), so the light still falls from the top-left
whatever the tool's angle, and divides the outline by its scale so the line weight stays
the house weight."""
import math

from . import style
from .style import mix, Tone
from .svg import (blob, circle, ellipse, rrect, path, poly, line, paint, gloss, num, heart,
                  mat_mul, mat_rotate, mat_scale, mat_translate, moved, mat_apply, detail, curve)
from .parts import bubble


class Pose:
    """Local tool units -> picture: scale k, rotate deg (clockwise) about the local origin,
    then put the local origin at (x, y)."""

    def __init__(self, x, y, deg=0.0, k=1.0):
        self.k = k
        self.m = mat_mul(mat_translate(x, y), mat_mul(mat_rotate(deg), mat_scale(k)))

    def __call__(self, prims):
        return moved(prims, self.m)

    def pt(self, x, y):
        return mat_apply(self.m, x, y)

    @property
    def ow(self):
        return style.OUT / self.k

    def group(self, svg):
        from .svg import mat_str
        return '<g transform="%s">%s</g>' % (mat_str(self.m), svg)

    def at(self, local_x, local_y, target_x, target_y, deg=0.0, k=1.0):
        """A pose that puts local point (local_x, local_y) on (target_x, target_y)."""
        p = Pose(0, 0, deg, k)
        x, y = p.pt(local_x, local_y)
        return Pose(target_x - x, target_y - y, deg, k)


def posed(local_pt, target, deg=0.0, k=1.0):
    return Pose(0, 0).at(local_pt[0], local_pt[1], target[0], target[1], deg, k)


def _b(doc, P, prims, tone, **kw):
    return blob(doc, P(prims), tone, ow=P.ow, **kw)


# ---------------------------------------------------------------- 1 spot cream tube

TUBE_TIP = (0, 206)  # nozzle end, local units


def spot_cream(doc, P, with_dab=False):
    """A white squeeze tube with a mint cap and band: the soothing cream for red spots.
    Local: crimped end at y 0, nozzle at y 206."""
    body_t = style.WHITE
    mint = style.MINT
    out = []
    body = [path('M-36 16 L36 16 L33 140 C31 160 20 170 14 176 L-14 176 C-20 170 -31 160 -33 140 Z')]
    out.append(_b(doc, P, body, body_t, depth=10))
    band = [path('M-35 62 L35 62 L34 112 L-34 112 Z')]
    out.append(paint(P(band), mint.base))
    out.append(paint(P([heart(0, 87, 34)]), style.PINK.base))
    out.append(paint(P([heart(-3, 84, 12)]), '#ffffff'))
    crimp = [rrect(-40, 0, 80, 24, 7)]
    out.append(_b(doc, P, crimp, mint, shadow=0.6, depth=6))
    for x in range(-28, 33, 10):
        a, b = P.pt(x, 5), P.pt(x, 19)
        out.append(detail('M%s %s L%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1])), mint.outline, 2.5, 0.6))
    cap = [rrect(-14, 170, 28, 36, 9)]
    out.append(_b(doc, P, cap, mint, shadow=0.5, depth=6))
    out.append(gloss(doc, P(body), 1.0))
    if with_dab:
        dab = [circle(0, 214, 11), circle(-7, 208, 7)]
        out.append(_b(doc, P, dab, style.WHITE, shadow=0.4, depth=4))
    return ''.join(out)


# ---------------------------------------------------------------- 2 soap pump bottle

PUMP_TIP = (-80, 52)  # where the soap drop hangs, local units


def soap_pump(doc, P, with_drop=False):
    """A pink liquid-soap bottle with a pump whose spout points left.
    Local: bottle bottom at y 190, centre x 0."""
    pink = style.PINK
    out = []
    head = [rrect(-44, 26, 62, 20, 9), line([(-40, 36), (-74, 40), (-78, 48)], 13)]
    out.append(_b(doc, P, head, style.WHITE, shadow=0.6, depth=5))
    stem = [rrect(-7, 40, 14, 30, 4)]
    out.append(_b(doc, P, stem, style.WHITE, shadow=0, depth=3))
    collar = [rrect(-24, 64, 48, 18, 7)]
    out.append(_b(doc, P, collar, style.LILAC, shadow=0.5, depth=5))
    body = [path('M-20 80 L20 80 C20 90 54 92 54 122 L54 170 C54 184 44 190 30 190 L-30 190 '
                 'C-44 190 -54 184 -54 170 L-54 122 C-54 92 -20 90 -20 80 Z')]
    out.append(_b(doc, P, body, Tone('#ffb3d6'), depth=12))
    # The soap inside, with bubbles floating in it.
    liquid = [path('M-50 128 C-30 120 30 136 50 126 L50 170 C50 181 42 186 30 186 L-30 186 '
                   'C-42 186 -50 181 -50 170 Z')]
    out.append(paint(P(liquid), pink.base))
    for bx, by, br in ((-26, 160, 9), (14, 170, 6), (30, 148, 5), (-6, 142, 4)):
        c = P.pt(bx, by)
        out.append(bubble(c[0], c[1], br * P.k, 0.9))
    lab = [rrect(-30, 100, 60, 30, 12)]
    out.append(paint(P(lab), '#ffffff', extra=' opacity="0.85"'))
    c = P.pt(0, 115)
    out.append(bubble(c[0] - 8 * P.k, c[1], 8 * P.k) + bubble(c[0] + 9 * P.k, c[1] - 2 * P.k, 6 * P.k))
    out.append(gloss(doc, P(body), 1.0))
    if with_drop:
        drop = [path('M-78 50 C-72 60 -70 66 -70 70 C-70 76 -86 76 -86 70 C-86 66 -84 60 -78 50 Z')]
        out.append(_b(doc, P, drop, pink, shadow=0.4, depth=3))
    return ''.join(out)


# ---------------------------------------------------------------- 3 scrub brush

def scrub_brush(doc, P):
    """An oval scrub brush, bristles below, a round knob to hold at the bottom.
    Local: brush centre at (0, 0), about 132 x 96."""
    sky = style.SKY
    out = []
    knob = [circle(0, 46, 15)]
    out.append(_b(doc, P, knob, style.LILAC, shadow=0.6, depth=5))
    tufts = [circle(x, 26 + 6 * (1 - (x / 56.0) ** 2), 10) for x in range(-52, 53, 13)]
    out.append(_b(doc, P, tufts, style.CREAM, shadow=0.6, depth=4))
    back = [ellipse(0, 0, 64, 36)]
    out.append(_b(doc, P, back, sky, depth=10))
    stripe = [ellipse(0, -2, 46, 20)]
    out.append(paint(P(stripe), mix(sky.base, '#ffffff', 0.35)))
    for bx, by in ((-22, -4), (0, -8), (22, -4)):
        c = P.pt(bx, by)
        out.append(paint([circle(c[0], c[1], 6 * P.k)], '#ffffff', extra=' opacity="0.9"'))
    out.append(gloss(doc, P(back), 1.0))
    return ''.join(out)


# ---------------------------------------------------------------- 4 towel

def towel(doc, P, held=False):
    """A fluffy folded towel, mint with white stripes. Local: centre (0, 0), 150 x 150.
    held=True adds the pinched corner at the bottom where the finger holds it."""
    mint = style.MINT
    out = []
    if held:
        tail = [path('M-22 64 C-12 80 -8 96 0 112 C8 96 12 80 22 64 Z')]
        out.append(_b(doc, P, tail, mint, shadow=0.5, depth=4))
    sheet = [path('M-74 -66 C-40 -76 40 -76 74 -66 C80 -20 80 20 74 66 C40 76 -40 76 -74 66 '
                  'C-80 20 -80 -20 -74 -66 Z')]
    out.append(_b(doc, P, sheet, mint, depth=14))
    m = doc.inside(P(sheet))
    stripes = ''.join(paint(P([rrect(-90, y, 180, 10, 0)]), '#ffffff') for y in (38, 52))
    out.append('<g mask="%s" opacity="0.9">%s</g>' % (m, stripes))
    # Terry loops along the edge read as "soft".
    for x in range(-60, 61, 15):
        c = P.pt(x, 70)
        out.append(paint([circle(c[0], c[1], 4 * P.k)], mint.shade))
    a, b = P.pt(-70, -20), P.pt(70, -24)
    out.append(detail('M%s %s Q%s %s %s %s' % (num(a[0]), num(a[1]), num((a[0] + b[0]) / 2),
                                               num((a[1] + b[1]) / 2 - 8 * P.k), num(b[0]), num(b[1])),
                      mint.shade, 4, 0.9))
    out.append(gloss(doc, P(sheet), 0.6))
    return ''.join(out)


# ---------------------------------------------------------------- 5 pink cream bottle

LOTION_TIP = (0, 168)


def pink_cream(doc, P, with_dab=False):
    """A round pink lotion bottle with a flip cap (cap end = local y 168), held upside down
    in use. Local: bottom at y 0."""
    pink = style.HOTPINK
    out = []
    body = [path('M-44 10 C-44 2 -36 0 -26 0 L26 0 C36 0 44 2 44 10 L46 96 C46 116 30 128 18 132 '
                 'L-18 132 C-30 128 -46 116 -46 96 Z')]
    out.append(_b(doc, P, body, style.ROSE, depth=12))
    lab = [ellipse(0, 62, 30, 32)]
    out.append(paint(P(lab), '#ffffff', extra=' opacity="0.9"'))
    out.append(paint(P([heart(0, 62, 36)]), pink.base))
    cap = [rrect(-24, 128, 48, 26, 8), rrect(-9, 150, 18, 18, 5)]
    out.append(_b(doc, P, cap, pink, shadow=0.5, depth=6))
    out.append(gloss(doc, P(body), 1.0))
    if with_dab:
        dab = [circle(0, 176, 10), circle(6, 171, 6)]
        out.append(_b(doc, P, dab, style.PINK, shadow=0.4, depth=4))
    return ''.join(out)
