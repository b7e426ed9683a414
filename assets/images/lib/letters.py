"""Bubble letters drawn as thick round strokes, for the little text the game has (its title
and the NEW badge). No font is needed at run time and every letter gets the house outline.

Glyphs are skeletons in a box 100 high (y down, 0 = cap line, 100 = baseline), with their
advance width."""
from .svg import Prim, map_path, num, path_points

GLYPHS = {
    'S': (64, ['M60 18 C52 2 10 -2 6 24 C2 50 60 44 60 72 C60 100 12 104 2 84']),
    'A': (70, ['M2 100 L35 2 L68 100', 'M17 64 L53 64']),
    'L': (52, ['M6 2 L6 98 L50 98']),
    'O': (80, ['M40 2 C90 2 90 98 40 98 C-10 98 -10 2 40 2 Z']),
    'N': (70, ['M6 100 L6 2 L64 98 L64 2']),
    'E': (56, ['M52 2 L6 2 L6 98 L52 98', 'M6 50 L42 50']),
    'W': (96, ['M2 2 L22 98 L48 34 L74 98 L94 2']),
    # lower case: x-height from 38 to 100
    'a': (62, ['M52 60 C52 30 4 30 4 69 C4 108 52 108 52 78', 'M54 40 L54 100']),
    'l': (26, ['M10 0 L10 86 C10 98 16 100 24 98']),
    'o': (62, ['M31 38 C70 38 70 100 31 100 C-8 100 -8 38 31 38 Z']),
    'n': (58, ['M6 100 L6 40', 'M6 66 C6 30 52 30 52 62 L52 100']),
}


def word(text, x, y, size, width, spacing=10, colors=None):
    """Strokes for text whose cap height is `size`, starting at (x, y) = top-left, stroke
    `width` points thick. Returns one list of primitives per letter."""
    k = size / 100.0
    letters = []
    pen = x
    for ch in text:
        if ch == ' ':
            pen += 36 * k
            continue
        adv, strokes = GLYPHS[ch]
        prims = []
        for d in strokes:
            dd = map_path(d, lambda px, py, pen=pen: (pen + px * k, y + py * k))
            pts = path_points(dd)
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            prims.append(Prim('path', 'd="%s"' % dd, (min(xs), min(ys), max(xs), max(ys)),
                              kind='stroke', width=width))
        letters.append(prims)
        pen += adv * k + spacing
    return letters


def word_width(text, size, spacing=10):
    k = size / 100.0
    total = 0.0
    n = 0
    for ch in text:
        if ch == ' ':
            total += 36 * k
            continue
        total += GLYPHS[ch][0] * k
        n += 1
    return total + spacing * max(0, n - 1)
