"""The one palette of the game: candy pastels, outlines in a dark shade of their own fill."""
import colorsys

# Visible outline width in points at the size an image is shown. Everything uses this one
# weight so the set reads as one family; images shown scaled pass their display scale.
OUT = 6.0
# Fine inner detail lines (creases, seams) are thinner than silhouettes.
DETAIL = 3.5


def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _hex(rgb):
    return '#' + ''.join('%02x' % max(0, min(255, round(v * 255))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def hls_adjust(c, dl=0.0, ds=0.0, dh=0.0, lmul=1.0, smul=1.0):
    h, l, s = colorsys.rgb_to_hls(*_rgb(c))
    l = max(0.0, min(1.0, l * lmul + dl))
    s = max(0.0, min(1.0, s * smul + ds))
    return _hex(colorsys.hls_to_rgb((h + dh) % 1.0, l, s))


class Tone:
    """Five colours of one material: base fill, inner shade, outline, highlight, blush/accent."""

    def __init__(self, base, shade=None, outline=None, highlight=None, blush=None):
        self.base = base
        self.shade = shade or hls_adjust(base, lmul=0.87)
        # A dark shade of the fill itself, never black: keeps the candy look.
        self.outline = outline or hls_adjust(base, lmul=0.5, smul=0.6)
        self.highlight = highlight or mix(base, '#ffffff', 0.55)
        self.blush = blush or hls_adjust(base, dl=0.05, ds=0.2, dh=-0.02)

    def __repr__(self):
        return 'Tone(%s)' % self.base


def tone(base, **kw):
    return Tone(base, **kw)


# Saturated pastels.
PINK = Tone('#ff86bf')
HOTPINK = Tone('#ff5aa5')
ROSE = Tone('#ffb3d4')
LILAC = Tone('#b995ff')
PURPLE = Tone('#9a6cf0')
MINT = Tone('#5fe3b8')
SKY = Tone('#6fcbff')
BLUE = Tone('#5aa8ff')
YELLOW = Tone('#ffd84f', outline='#c98a12')
GOLD = Tone('#ffc93c', outline='#b7770e')
PEACH = Tone('#ffb58f')
CORAL = Tone('#ff7b86')
RED = Tone('#ff5f6d')
GREEN = Tone('#5fd77f')
WHITE = Tone('#ffffff', shade='#e9e3f4', outline='#9b86b8', highlight='#ffffff')
CREAM = Tone('#fff3e2', shade='#f3dcc2', outline='#b58f6d', highlight='#ffffff')
WOOD = Tone('#f2b27a')
BROWN = Tone('#9a6a48')
GREY = Tone('#cfc8de', outline='#7c6f99')

# Soft drop shadows take a deep violet rather than grey, so they stay in the palette.
SHADOW = '#4a2a66'

# The four skin tones: base, shade, outline, highlight, blush.
SKINS = {
    1: Tone('#ffe0cc', shade='#f4bfa2', outline='#c57d5e', highlight='#fff3ea', blush='#ff9fa3'),
    2: Tone('#f3c093', shade='#df9e70', outline='#9f5f3a', highlight='#ffdcbd', blush='#f2857c'),
    3: Tone('#c98c5f', shade='#a96d44', outline='#6d3f24', highlight='#e2ad82', blush='#e07168'),
    4: Tone('#8e5a3a', shade='#73452a', outline='#45261a', highlight='#ad7852', blush='#c95a5c'),
}

NAIL = Tone('#ffd6e4', shade='#f5b3ca', outline='#cc7f9a', highlight='#ffffff')
