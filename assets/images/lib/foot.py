"""A right foot seen from above (toes up) and a leg seen from the side, in local units,
for the leg activities' menu cards. Drawn with the same skins and outline as the hand."""
import math

from . import style
from .svg import blob, blob_path, circle, ellipse, gloss, paint, num, detail, smooth_open_d, moved

# Sole from heel (bottom) to the ball of the foot; big toe on the left for a right foot.
SOLE = [(0, 140), (-32, 122), (-42, 60), (-48, 0), (-42, -56), (-6, -76), (36, -66), (56, -36),
        (50, 20), (32, 100), (22, 130)]
TOES = [(-26, -80, 25), (6, -96, 17), (28, -88, 15), (44, -72, 13), (55, -52, 11)]


def draw_foot(doc, skin, P, nails=None, ow=None):
    """P: a tools.Pose. nails: optional list of five tones for painted toenails."""
    ow = style.OUT if ow is None else ow
    prims = [blob_path([P.pt(x, y) for x, y in SOLE])]
    toes = [circle(*P.pt(x, y), r * P.k) for x, y, r in TOES]
    out = [blob(doc, prims + toes, skin, ow=ow, depth=14 * P.k)]
    for i, (x, y, r) in enumerate(TOES):
        c = P.pt(x, y - r * 0.2)
        tone = nails[i] if nails else style.NAIL
        n = [ellipse(c[0], c[1], r * 0.55 * P.k, r * 0.6 * P.k)]
        out.append(blob(doc, n, tone, ow=2.2, shadow=0, depth=2 * P.k))
        out.append(gloss(doc, n, 1.0))
    a = P.pt(-20, 20)
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.25"/>'
               % (num(a[0]), num(a[1]), num(10 * P.k), num(16 * P.k), skin.blush))
    return ''.join(out)


# A lower leg from the knee (top left) to the foot pointing right.
LEG = [(30, -170), (36, -100), (28, -20), (22, 40), (42, 66), (90, 82), (124, 94), (132, 108),
       (120, 120), (40, 122), (-8, 120), (-26, 102), (-20, 40), (-30, -30), (-50, -100), (-40, -170)]


def draw_leg(doc, skin, P):
    prims = [blob_path([P.pt(x, y) for x, y in LEG])]
    out = [blob(doc, prims, skin, depth=16 * P.k)]
    k = P.pt(-4, -120)
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.25"/>'
               % (num(k[0]), num(k[1]), num(16 * P.k), num(10 * P.k), skin.blush))
    for x, y in ((-10, -120), (0, -80), (-4, -40), (12, -100)):
        a, b = P.pt(x, y), P.pt(x + 8, y - 10)
        out.append(detail('M%s %s L%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1])), skin.outline, 2.5, 0.6))
    n = [ellipse(*P.pt(124, 104), 7 * P.k, 5 * P.k)]
    out.append(blob(doc, n, style.NAIL, ow=2, shadow=0, depth=2))
    return ''.join(out)
