"""A tiny SVG writer with the house style built in.

A silhouette is a list of primitives (filled shapes or round-capped strokes) that together make
one union. `blob` paints it the way every sprite of the game is painted: soft drop shadow,
one outline in a dark shade of the fill drawn as a stroke under the flat fill, a soft inner
shade bottom-right and a soft highlight top-left. Unions are masked with <mask>, never
<clipPath>: librsvg leaves holes where clip unions overlap.
"""
import math
import re

from . import style

REGISTRY = {}


class Entry:
    def __init__(self, name, module, w, h, fn, exact=False):
        self.name, self.module, self.w, self.h, self.fn = name, module, w, h, fn
        self.exact = exact


def register(name, w, h, fn, module=None, exact=False):
    """Declares that `fn(w, h)` draws image `name` at w x h points. `exact`: its edges must meet
    another image's pixel for pixel (a layer cut to the leg), so it keeps the full palette."""
    if name in REGISTRY:
        raise ValueError('image %s registered twice' % name)
    REGISTRY[name] = Entry(name, module or fn.__module__, w, h, fn, exact)


def image(name, w, h, exact=False):
    def deco(fn):
        register(name, w, h, fn, exact=exact)
        return fn
    return deco


def num(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


# ---------------------------------------------------------------- affine helpers

def mat_rotate(deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    # x' = c x - s y + e ; y' = s x + c y + f (SVG rotate is clockwise on screen)
    return (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)


def mat_translate(dx, dy):
    return (1, 0, 0, 1, dx, dy)


def mat_scale(sx, sy=None, cx=0.0, cy=0.0):
    sy = sx if sy is None else sy
    return (sx, 0, 0, sy, cx - sx * cx, cy - sy * cy)


def mat_mul(m, n):
    """m after n."""
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
            a * E + c * F + e, b * E + d * F + f)


def mat_apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


def mat_str(m):
    return 'matrix(%s)' % ' '.join(num(v) for v in m)


_NUM = re.compile(r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')


def path_points(d):
    """Coordinate pairs of a path written with absolute M/L/C/Q/S/T commands only."""
    vals = [float(v) for v in _NUM.findall(d)]
    return list(zip(vals[0::2], vals[1::2]))


def map_path(d, fn):
    """Rewrites every coordinate pair of an absolute path through fn(x, y)."""
    out, pending = [], []
    for tok in re.findall(r'[A-Za-z]|' + _NUM.pattern, d):
        if tok.isalpha():
            if tok not in 'MLCQSTZz':
                raise ValueError('only absolute M L C Q S T Z paths: %r' % tok)
            out.append(tok)
        else:
            pending.append(float(tok))
            if len(pending) == 2:
                x, y = fn(*pending)
                out.append('%s %s' % (num(x), num(y)))
                pending = []
    return ' '.join(out)


# ---------------------------------------------------------------- primitives

class Prim:
    """One piece of a silhouette. kind 'fill' is a filled area, 'stroke' a round-capped line
    of the given width."""

    def __init__(self, tag, attrs, bbox, kind='fill', width=0.0, mat=None):
        self.tag, self.attrs, self.kind, self.width = tag, attrs, kind, width
        self._bbox = bbox
        self.mat = mat

    def moved(self, m):
        return Prim(self.tag, self.attrs, self._bbox, self.kind, self.width,
                    m if self.mat is None else mat_mul(m, self.mat))

    @property
    def bbox(self):
        x0, y0, x1, y1 = self._bbox
        if self.kind == 'stroke':
            h = self.width / 2
            x0, y0, x1, y1 = x0 - h, y0 - h, x1 + h, y1 + h
        if self.mat is None:
            return (x0, y0, x1, y1)
        pts = [mat_apply(self.mat, x, y) for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1))]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (min(xs), min(ys), max(xs), max(ys))

    def el(self, color, grow=0.0, extra=''):
        """The primitive painted in one colour, grown outward by `grow` on every side."""
        t = ' transform="%s"' % mat_str(self.mat) if self.mat is not None else ''
        if self.kind == 'stroke':
            paint = ('fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                     'stroke-linejoin="round"' % (color, num(self.width + 2 * grow)))
        elif grow > 0:
            paint = ('fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                     % (color, color, num(2 * grow)))
        else:
            paint = 'fill="%s"' % color
        return '<%s %s %s%s%s/>' % (self.tag, self.attrs, paint, t, extra)


def circle(cx, cy, r):
    return Prim('circle', 'cx="%s" cy="%s" r="%s"' % (num(cx), num(cy), num(r)),
                (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, rot=0.0):
    p = Prim('ellipse', 'cx="%s" cy="%s" rx="%s" ry="%s"' % (num(cx), num(cy), num(rx), num(ry)),
             (cx - rx, cy - ry, cx + rx, cy + ry))
    return p.moved(mat_rotate(rot, cx, cy)) if rot else p


def rrect(x, y, w, h, r=0.0, rot=0.0):
    r = min(r, w / 2, h / 2)
    p = Prim('rect', 'x="%s" y="%s" width="%s" height="%s" rx="%s"'
             % (num(x), num(y), num(w), num(h), num(r)), (x, y, x + w, y + h))
    return p.moved(mat_rotate(rot, x + w / 2, y + h / 2)) if rot else p


def path(d, bbox=None):
    if bbox is None:
        pts = path_points(d)
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        bbox = (min(xs), min(ys), max(xs), max(ys))
    return Prim('path', 'd="%s"' % d, bbox)


def poly(points, smooth=0.0):
    """A closed polygon; smooth > 0 rounds its corners with quadratic curves."""
    if not smooth:
        d = 'M' + ' L'.join('%s %s' % (num(x), num(y)) for x, y in points) + ' Z'
        return path(d)
    return path(rounded_poly_d(points, smooth))


def rounded_poly_d(points, r):
    n = len(points)
    segs = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        d1 = math.hypot(p0[0] - p1[0], p0[1] - p1[1])
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        rr = min(r, d1 / 2, d2 / 2)
        a = (p1[0] + (p0[0] - p1[0]) * rr / d1, p1[1] + (p0[1] - p1[1]) * rr / d1)
        b = (p1[0] + (p2[0] - p1[0]) * rr / d2, p1[1] + (p2[1] - p1[1]) * rr / d2)
        segs.append((a, p1, b))
    d = 'M%s %s' % (num(segs[0][0][0]), num(segs[0][0][1]))
    for i, (a, p, b) in enumerate(segs):
        if i:
            d += ' L%s %s' % (num(a[0]), num(a[1]))
        d += ' Q%s %s %s %s' % (num(p[0]), num(p[1]), num(b[0]), num(b[1]))
    return d + ' Z'


def line(points, width):
    d = 'M' + ' L'.join('%s %s' % (num(x), num(y)) for x, y in points)
    pts = points
    return Prim('path', 'd="%s"' % d, (min(p[0] for p in pts), min(p[1] for p in pts),
                                        max(p[0] for p in pts), max(p[1] for p in pts)),
                kind='stroke', width=width)


def curve(d, width):
    """A round-capped stroke along an absolute path."""
    p = path(d)
    return Prim('path', p.attrs, p._bbox, kind='stroke', width=width)


def ring(cx, cy, r, width):
    return Prim('circle', 'cx="%s" cy="%s" r="%s"' % (num(cx), num(cy), num(r)),
                (cx - r, cy - r, cx + r, cy + r), kind='stroke', width=width)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in=None, n=5, rot=-90.0, smooth=None):
    r_in = r_out * 0.5 if r_in is None else r_in
    return poly(star_points(cx, cy, r_out, r_in, n, rot),
                smooth=r_out * 0.12 if smooth is None else smooth)


def heart(cx, cy, s):
    """A heart about s wide, centred on (cx, cy)."""
    def P(x, y):
        return '%s %s' % (num(cx + x * s), num(cy + y * s))
    d = ('M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z' % (
        P(0, 0.42), P(-0.2, 0.28), P(-0.5, 0.1), P(-0.5, -0.15),
        P(-0.5, -0.42), P(-0.12, -0.5), P(0, -0.24),
        P(0.12, -0.5), P(0.5, -0.42), P(0.5, -0.15),
        P(0.5, 0.1), P(0.2, 0.28), P(0, 0.42)))
    return path(d, (cx - 0.5 * s, cy - 0.5 * s, cx + 0.5 * s, cy + 0.42 * s))


def moved(prims, m):
    return [p.moved(m) for p in prims]


def bbox_of(prims):
    bs = [p.bbox for p in prims]
    return (min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs))


def paint(prims, color, grow=0.0, extra=''):
    return ''.join(p.el(color, grow, extra) for p in prims)


# ---------------------------------------------------------------- document

class Doc:
    def __init__(self, w, h, viewbox=None):
        self.w, self.h = w, h
        self.vb = viewbox or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._n = 0
        self._blurs = {}

    def uid(self, prefix='d'):
        self._n += 1
        return '%s%d' % (prefix, self._n)

    def add(self, *parts):
        self.body.extend(p for p in parts if p)
        return self

    def define(self, s):
        self.defs.append(s)

    def blur(self, sd):
        key = round(sd, 1)
        if key not in self._blurs:
            fid = self.uid('b')
            self.define('<filter id="%s" x="-60%%" y="-60%%" width="220%%" height="220%%" '
                        'color-interpolation-filters="sRGB"><feGaussianBlur stdDeviation="%s"/>'
                        '</filter>' % (fid, num(key)))
            self._blurs[key] = fid
        return 'url(#%s)' % self._blurs[key]

    def mask(self, content, bbox, pad=40):
        mid = self.uid('m')
        x0, y0, x1, y1 = bbox
        self.define('<mask id="%s" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
                    '%s</mask>' % (mid, num(x0 - pad), num(y0 - pad), num(x1 - x0 + 2 * pad),
                                   num(y1 - y0 + 2 * pad), content))
        return 'url(#%s)' % mid

    def inside(self, prims):
        """A mask that keeps only what lies inside the union of prims."""
        return self.mask(paint(prims, '#fff'), bbox_of(prims))

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self.uid('g')
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            num(o), c, '' if a is None else ' stop-opacity="%s"' % num(a))
            for o, c, a in [(s + (None,))[:3] for s in stops])
        self.define('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                    % (gid, num(x1), num(y1), num(x2), num(y2), units, st))
        return 'url(#%s)' % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid('g')
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        fxy = '' if fx is None else ' fx="%s" fy="%s"' % (num(fx), num(fy))
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            num(o), c, '' if a is None else ' stop-opacity="%s"' % num(a))
            for o, c, a in [(s + (None,))[:3] for s in stops])
        self.define('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                    % (gid, num(cx), num(cy), num(r), fxy, units, st))
        return 'url(#%s)' % gid

    def svg(self):
        vb = ' '.join(num(v) for v in self.vb)
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="%s">\n<defs>\n%s\n</defs>\n%s\n</svg>\n'
                % (self.w, self.h, vb, '\n'.join(self.defs), '\n'.join(self.body)))


def g(*parts, extra=''):
    return '<g %s>%s</g>' % (extra, ''.join(p for p in parts if p))


# ---------------------------------------------------------------- the house style

def _depth(prims):
    x0, y0, x1, y1 = bbox_of(prims)
    return min(x1 - x0, y1 - y0)


def drop_shadow(doc, prims, ow=None, strength=1.0, lift=None):
    ow = style.OUT if ow is None else ow
    size = _depth(prims)
    s = lift if lift is not None else max(3.0, min(14.0, size * 0.06))
    return ('<g opacity="%s" filter="%s" transform="translate(%s %s)">%s</g>'
            % (num(0.26 * strength), doc.blur(s * 0.55), num(s * 0.35), num(s),
               paint(prims, style.SHADOW, ow)))


def shading(doc, prims, tone, shade=1.0, hi=1.0, depth=None):
    """Inner shade bottom-right and highlight top-left, both soft, both inside the union."""
    out = []
    bb = bbox_of(prims)
    size = _depth(prims)
    d = depth if depth is not None else max(2.5, min(24.0, size * 0.1))
    rect = '<rect x="%s" y="%s" width="%s" height="%s" fill="%%s"%%s/>' % (
        num(bb[0] - 5), num(bb[1] - 5), num(bb[2] - bb[0] + 10), num(bb[3] - bb[1] + 10))
    if shade:
        m = doc.mask(paint(prims, '#fff') +
                     '<g filter="%s" transform="translate(%s %s)">%s</g>'
                     % (doc.blur(d * 0.55), num(-d), num(-d * 1.1), paint(prims, '#000')), bb)
        out.append(rect % (tone.shade, ' mask="%s" opacity="%s"' % (m, num(min(1.0, shade)))))
    if hi:
        dh = d * 0.8
        m = doc.mask(paint(prims, '#fff') +
                     '<g filter="%s" transform="translate(%s %s)">%s</g>'
                     % (doc.blur(dh * 0.6), num(dh), num(dh * 1.1), paint(prims, '#000')), bb)
        out.append(rect % (tone.highlight, ' mask="%s" opacity="%s"' % (m, num(0.85 * hi))))
    return ''.join(out)


def gloss(doc, prims, amount=1.0, box=None, width=None):
    """Candy gloss: a white streak along the top-left and a dot after it, inside the shape."""
    x0, y0, x1, y1 = box or bbox_of(prims)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = w * 0.34, h * 0.34
    sw = width if width is not None else max(2.5, min(w, h) * 0.09)

    def at(deg):
        a = math.radians(deg)
        return cx + rx * math.cos(a), cy + ry * math.sin(a)
    a0, a1, a2 = at(188), at(222), at(250)
    dot = at(266)
    d = 'M%s %s Q%s %s %s %s' % (num(a0[0]), num(a0[1]),
                                 num(2 * a1[0] - (a0[0] + a2[0]) / 2), num(2 * a1[1] - (a0[1] + a2[1]) / 2),
                                 num(a2[0]), num(a2[1]))
    m = doc.inside(prims)
    return ('<g mask="%s" opacity="%s"><path d="%s" fill="none" stroke="#fff" stroke-width="%s" '
            'stroke-linecap="round"/><circle cx="%s" cy="%s" r="%s" fill="#fff"/></g>'
            % (m, num(0.8 * amount), d, num(sw), num(dot[0]), num(dot[1]), num(sw * 0.55)))


def blob(doc, prims, tone, ow=None, shadow=1.0, shade=1.0, hi=1.0, gloss_amount=0.0, depth=None,
         shadow_lift=None):
    """A silhouette in the house style. Returns the SVG of it."""
    ow = style.OUT if ow is None else ow
    parts = []
    if shadow:
        parts.append(drop_shadow(doc, prims, ow, shadow, shadow_lift))
    parts.append(paint(prims, tone.outline, ow))
    parts.append(paint(prims, tone.base))
    parts.append(shading(doc, prims, tone, shade, hi, depth))
    if gloss_amount:
        parts.append(gloss(doc, prims, gloss_amount))
    return '<g>%s</g>' % ''.join(parts)


def flat(prims, color, opacity=1.0, extra=''):
    op = '' if opacity == 1.0 else ' opacity="%s"' % num(opacity)
    return '<g%s%s>%s</g>' % (op, extra, paint(prims, color))


def detail(d, color, width=None, opacity=1.0):
    """A fine inner line (crease, seam) drawn over a filled shape."""
    width = style.DETAIL if width is None else width
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round" opacity="%s"/>' % (d, color, num(width), num(opacity)))


def sparkle(cx, cy, r, color='#ffffff', opacity=1.0):
    """A four-point twinkle."""
    k = r * 0.22
    d = ('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        num(cx), num(cy - r), num(cx + k), num(cy - k), num(cx + r), num(cy),
        num(cx + k), num(cy + k), num(cx), num(cy + r),
        num(cx - k), num(cy + k), num(cx - r), num(cy),
        num(cx - k), num(cy - k), num(cx), num(cy - r)))
    return '<path d="%s" fill="%s" opacity="%s"/>' % (d, color, num(opacity))


def smooth_closed_d(points, tension=1.0):
    """A closed curve through every point (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    d = 'M%s %s' % (num(points[0][0]), num(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += ' C%s %s %s %s %s %s' % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]), num(p2[0]), num(p2[1]))
    return d + ' Z'


def smooth_open_d(points, tension=1.0):
    """An open curve through every point."""
    n = len(points)
    d = 'M%s %s' % (num(points[0][0]), num(points[0][1]))
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else points[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += ' C%s %s %s %s %s %s' % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]), num(p2[0]), num(p2[1]))
    return d


def blob_path(points, tension=1.0):
    """A smooth closed silhouette through the points."""
    return path(smooth_closed_d(points, tension),
                (min(p[0] for p in points), min(p[1] for p in points),
                 max(p[0] for p in points), max(p[1] for p in points)))


def outside(doc, prims, soft=0.0):
    """A mask that keeps only what lies outside the union of prims (optionally feathered)."""
    bb = bbox_of(prims)
    inner = paint(prims, '#000')
    if soft:
        inner = '<g filter="%s">%s</g>' % (doc.blur(soft), inner)
    return doc.mask('<rect x="%s" y="%s" width="%s" height="%s" fill="#fff"/>%s' % (
        num(bb[0] - 400), num(bb[1] - 400), num(bb[2] - bb[0] + 800), num(bb[3] - bb[1] + 800), inner),
        bb, pad=400)


def placed(w, h, pos):
    """A w x h image whose content is drawn in design points around pos (y up)."""
    x, y = pos
    return Doc(w, h, viewbox=(x - w / 2, 1024 - y - h / 2, w, h))
