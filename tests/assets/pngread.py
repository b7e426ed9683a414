"""A small PNG reader (pure Python, zlib only) for the asset tests: 8-bit greyscale, RGB and
RGBA, and palette images (1 to 8 bits, with tRNS), which covers what rsvg-convert and
pngquant write."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), 'tools'))
from png_filters import unfilter  # noqa: E402


class Png:
    def __init__(self, width, height, rows):
        self.width, self.height = width, height
        self._rows = rows  # per row: bytes of RGBA

    def alpha(self, x, y):
        """Alpha of the pixel at column x, row y (row 0 at the top)."""
        return self._rows[y][4 * x + 3]

    def pixel(self, x, y):
        r = self._rows[y]
        return tuple(r[4 * x:4 * x + 4])

    def alphas(self):
        for r in self._rows:
            yield r[3::4]

    def max_alpha(self):
        return max(max(a) for a in self.alphas())


def _unfilter(data, width, height, bpp):
    return unfilter(data, width * bpp, height, bpp)


def read(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s: not a PNG' % path)
    pos, idat, plte, trns = 8, [], None, None
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            plte = body
        elif kind == b'tRNS':
            trns = body
        elif kind == b'IDAT':
            idat.append(body)
        elif kind == b'IEND':
            break
    if interlace or (depth != 8 and ctype != 3):
        raise ValueError('%s: only non-interlaced 8-bit or palette PNGs are read here' % path)
    if ctype == 3 and depth < 8:
        packed = _unfilter(zlib.decompress(b''.join(idat)), (w * depth + 7) // 8, h, 1)
        per, mask = 8 // depth, (1 << depth) - 1
        raw = []
        for r in packed:
            idx = bytearray()
            for byte in r:
                for k in range(per):
                    idx.append((byte >> (8 - depth * (k + 1))) & mask)
            raw.append(idx[:w])
    else:
        bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
        raw = _unfilter(zlib.decompress(b''.join(idat)), w, h, bpp)
    if ctype == 6:
        rows = [bytes(r) for r in raw]
    elif ctype == 3:
        lut = []
        for i in range(len(plte) // 3):
            a = trns[i] if trns is not None and i < len(trns) else 255
            lut.append(bytes(plte[3 * i:3 * i + 3]) + bytes([a]))
        rows = [b''.join(lut[i] for i in r) for r in raw]
    elif ctype == 2:
        rows = [b''.join(bytes(r[i:i + 3]) + b'\xff' for i in range(0, len(r), 3)) for r in raw]
    elif ctype == 0:
        rows = [b''.join(bytes((v, v, v, 255)) for v in r) for r in raw]
    else:
        rows = [b''.join(bytes((r[i], r[i], r[i], r[i + 1])) for i in range(0, len(r), 2)) for r in raw]
    return Png(w, h, rows)
