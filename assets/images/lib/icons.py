"""Pictograms for buttons. Children read pictures, not words, so every control says what it
does with one of these. Each returns the primitives of one silhouette, about s across,
centred on (cx, cy)."""
import math

from .svg import circle, line, poly, rrect, curve, num


def play(cx, cy, s):
    h = s * 0.5
    # Nudged right: a triangle's visual centre is left of its box centre.
    x = cx + s * 0.08
    return [poly([(x - h * 0.8, cy - h), (x - h * 0.8, cy + h), (x + h * 0.95, cy)], smooth=s * 0.12)]


def arrow_right(cx, cy, s):
    w = s * 0.2
    return [line([(cx - s * 0.42, cy), (cx + s * 0.34, cy)], w),
            line([(cx + s * 0.04, cy - s * 0.32), (cx + s * 0.38, cy), (cx + s * 0.04, cy + s * 0.32)], w)]


def tick(cx, cy, s):
    return [line([(cx - s * 0.4, cy + s * 0.02), (cx - s * 0.12, cy + s * 0.3), (cx + s * 0.42, cy - s * 0.3)],
                 s * 0.2)]


def cross(cx, cy, s):
    k = s * 0.33
    w = s * 0.2
    return [line([(cx - k, cy - k), (cx + k, cy + k)], w), line([(cx + k, cy - k), (cx - k, cy + k)], w)]


def grid(cx, cy, s):
    """More games: four little app tiles."""
    t = s * 0.4
    gap = s * 0.1
    out = []
    for i in (-1, 1):
        for j in (-1, 1):
            x = cx + i * (gap / 2 + t / 2) - t / 2
            y = cy + j * (gap / 2 + t / 2) - t / 2
            out.append(rrect(x, y, t, t, t * 0.28))
    return out


def house(cx, cy, s):
    """Back to the activity list: a little house."""
    w = s * 0.8
    roof_y = cy - s * 0.42
    eave = cy - s * 0.04
    body = poly([(cx - w * 0.36, eave - s * 0.04), (cx + w * 0.36, eave - s * 0.04),
                 (cx + w * 0.36, cy + s * 0.42), (cx - w * 0.36, cy + s * 0.42)], smooth=s * 0.07)
    roof = line([(cx - w * 0.58, eave + s * 0.02), (cx, roof_y), (cx + w * 0.58, eave + s * 0.02)], s * 0.17)
    return [body, roof]


def house_door(cx, cy, s):
    return rrect(cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, s * 0.08)


def menu_list(cx, cy, s):
    """The activity list: three rows with a dot each."""
    out = []
    for k in (-1, 0, 1):
        y = cy + k * s * 0.3
        out.append(circle(cx - s * 0.34, y, s * 0.1))
        out.append(line([(cx - s * 0.1, y), (cx + s * 0.4, y)], s * 0.17))
    return out


def video(cx, cy, s):
    """A screen with rounded corners; the play triangle is cut out by the caller."""
    return [rrect(cx - s * 0.5, cy - s * 0.36, s, s * 0.72, s * 0.16)]


def question(cx, cy, s):
    w = s * 0.2
    d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s' % tuple(num(v) for v in (
        cx - s * 0.3, cy - s * 0.22,
        cx - s * 0.3, cy - s * 0.55, cx + s * 0.3, cy - s * 0.55, cx + s * 0.3, cy - s * 0.22,
        cx + s * 0.3, cy + s * 0.0, cx, cy - s * 0.02, cx, cy + s * 0.16,
        cx, cy + s * 0.18))
    return [curve(d, w), circle(cx, cy + s * 0.42, w * 0.62)]


def _film_parts(cx, cy, s):
    w = s * 0.94
    x0 = cx - w / 2
    board_top = cy - s * 0.12
    board = (x0, board_top, w, s * 0.5)
    bar = (x0, board_top - s * 0.27, w, s * 0.2)
    return board, bar


def film(cx, cy, s):
    """A film clapperboard: the board, and its clapper bar open just above it."""
    (bx, by, bw, bh), (cx0, cy0, cw, ch) = _film_parts(cx, cy, s)
    return [rrect(bx, by, bw, bh, s * 0.09), rrect(cx0, cy0, cw, ch, s * 0.06)]


def film_stripes(cx, cy, s):
    """The clapper bar's slanted stripes, drawn over film()."""
    _, (x0, y0, w, h) = _film_parts(cx, cy, s)
    out = []
    pad = h * 0.22
    lean = h * 0.5
    for k in range(4):
        x = x0 + w * 0.1 + k * w * 0.22
        out.append(poly([(x, y0 + h - pad), (x + w * 0.09, y0 + h - pad), (x + w * 0.09 + lean, y0 + pad),
                         (x + lean, y0 + pad)]))
    return out

def link_out(cx, cy, s):
    """Leaves the game: an arrow out of the top-right corner of a box."""
    k = s * 0.5
    w = s * 0.16
    box = line([(cx + k * 0.1, cy - k * 0.75), (cx - k * 0.75, cy - k * 0.75), (cx - k * 0.75, cy + k * 0.75),
                (cx + k * 0.75, cy + k * 0.75), (cx + k * 0.75, cy - k * 0.1)], w)
    shaft = line([(cx - k * 0.05, cy + k * 0.05), (cx + k * 0.9, cy - k * 0.9)], w)
    head = line([(cx + k * 0.25, cy - k * 0.9), (cx + k * 0.9, cy - k * 0.9), (cx + k * 0.9, cy - k * 0.25)], w)
    return [box, shaft, head]
