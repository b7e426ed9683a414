"""Atlas packing for the asset build: which images share a texture page, and where.

The pixels stay in the images' own palette PNGs (one palette each: a palette over a whole page
would band the art, and the web build ships the files as they are). This writes only the table,
<out>/atlas.tsv, from which the engine composes each page when one of its images is first needed.
A scene's sprites on one page then go out in one draw call.

Images are grouped by screen (assets/atlas_groups.tsv, a group named after the screen's class);
each group is packed into pages of at most PAGE x PAGE pixels, each image by its trimmed box (the
pixels that are not fully transparent) with a two-pixel gutter. Opaque images (backgrounds, drawn
without blending, a batch of their own anyway) stay alone. Page ids
are <group>-<n>; the engine composes all of a screen's pages while it builds the screen.
"""
import fnmatch
import hashlib
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_filters import unfilter  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GROUPS = os.path.join(ROOT, 'assets', 'atlas_groups.tsv')
# The largest page side: what the phones and browsers we aim at all hold (the engine's
# kMaxTextureSide). One page per screen keeps a screen's sprites in one batch; a page is only as
# big as what is on it.
PAGE = 4096
# Gutter round each box: one texel for a box's edge repeated where it meets its image's edge,
# one transparent, which is as far as a trimmed quad (one texel beyond the box) samples.
PAD = 2
# Bump when what is measured of an image changes, so every box is measured again once.
MEASURE_VERSION = 3


class AtlasError(Exception):
    pass


# ---------------------------------------------------------------- trimmed boxes

def _unfilter_rows(data, stride, height, bpp):
    try:
        return [bytes(r) for r in unfilter(data, stride, height, bpp)]
    except ValueError as e:
        raise AtlasError(str(e))


def alpha_rows(path):
    """(width, height, rows of alpha bytes, uniform) of an 8-bit or palette PNG, as the asset
    build writes; uniform: every pixel has the same colour and alpha."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise AtlasError('%s: not a PNG' % path)
    pos, idat, trns = 8, [], None
    w = h = depth = ctype = interlace = None
    while pos + 8 <= len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'tRNS':
            trns = body
        elif kind == b'IDAT':
            idat.append(body)
        elif kind == b'IEND':
            break
    if w is None or interlace or depth not in (1, 2, 4, 8) or (depth != 8 and ctype != 3):
        raise AtlasError('%s: only non-interlaced 8-bit or palette PNGs are read here' % path)
    raw = zlib.decompress(b''.join(idat))
    if ctype == 3:
        rows = _unfilter_rows(raw, (w * depth + 7) // 8, h, 1)
        lut = bytes((trns[i] if trns is not None and i < len(trns) else 255) for i in range(256))
        if depth < 8:
            per, mask = 8 // depth, (1 << depth) - 1
            rows = [bytes((b >> (8 - depth * (k + 1))) & mask for b in r for k in range(per))[:w] for r in rows]
        uniform = all(r == rows[0] for r in rows) and rows[0] == rows[0][:1] * w
        return w, h, [r.translate(lut) for r in rows], uniform
    bpp = {0: 1, 2: 3, 4: 2, 6: 4}[ctype]
    rows = _unfilter_rows(raw, w * bpp, h, bpp)
    uniform = all(r == rows[0] for r in rows) and rows[0] == rows[0][:bpp] * w
    if ctype == 6:
        return w, h, [r[3::4] for r in rows], uniform
    if ctype == 4:
        return w, h, [r[1::2] for r in rows], uniform
    return w, h, [b'\xff' * w for _ in rows], uniform


def trimmed_box(path):
    """{'size': [w, h], 'box': [x, y, w, h] or None when fully transparent, 'opaque': bool,
    'uniform': bool}."""
    w, h, rows, uniform = alpha_rows(path)
    x0, y0, x1, y1 = w, h, -1, -1
    opaque = True
    for y, a in enumerate(rows):
        if opaque and a.count(255) != w:
            opaque = False
        s = a.lstrip(b'\0')
        if not s:
            continue
        x0 = min(x0, w - len(s))
        x1 = max(x1, len(a.rstrip(b'\0')) - 1)
        y0 = min(y0, y)
        y1 = y
    box = None if x1 < 0 else [x0, y0, x1 - x0 + 1, y1 - y0 + 1]
    # Wholly transparent is one colour too, whatever the palette says under zero alpha.
    return {'size': [w, h], 'box': box, 'opaque': opaque, 'uniform': uniform or box is None}


# ---------------------------------------------------------------- packing

class MaxRects:
    """One page: free rectangles, best short side fit."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]
        self.used_w = self.used_h = 0

    def place(self, rw, rh):
        best = None
        for fx, fy, fw, fh in self.free:
            if rw <= fw and rh <= fh:
                score = (min(fw - rw, fh - rh), max(fw - rw, fh - rh), fy, fx)
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self._split(x, y, rw, rh)
        self.used_w = max(self.used_w, x + rw)
        self.used_h = max(self.used_h, y + rh)
        return x, y

    def _split(self, x, y, w, h):
        out = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                out.append((fx, fy, fw, fh))
                continue
            if x > fx:
                out.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                out.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                out.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                out.append((fx, y + h, fw, fy + fh - y - h))
        # Drop rectangles inside others.
        out = list(set(out))
        self.free = [a for a in out if not any(
            b != a and b[0] <= a[0] and b[1] <= a[1] and b[0] + b[2] >= a[0] + a[2] and b[1] + b[3] >= a[1] + a[3]
            for b in out)]


def _fits(items, w, h, pad):
    bins = MaxRects(w, h)
    for name, bw, bh in items:
        if bins.place(bw + 2 * pad, bh + 2 * pad) is None:
            return False
    return True


def smallest_page(items, page=PAGE, pad=PAD):
    """The page of least area, widths in steps of 256 and the least height for each, that holds
    every item; None when even a full page does not. A page is as much GPU memory as its area."""
    order = sorted(items, key=lambda i: (-i[1] * i[2], i[0]))
    if not _fits(order, page, page, pad):
        return None
    need = sum((w + 2 * pad) * (h + 2 * pad) for _, w, h in items)
    widest = max(w + 2 * pad for _, w, _ in items)
    best = (page * page, page, page)
    for w in range(256, page + 1, 256):
        if w < widest or w * page < need:
            continue
        lo, hi = max(1, need // w), page
        if not _fits(order, w, hi, pad):
            continue
        while lo < hi:
            mid = (lo + hi) // 2
            if _fits(order, w, mid, pad):
                hi = mid
            else:
                lo = mid + 1
        if w * hi < best[0]:
            best = (w * hi, w, hi)
    return best[1], best[2]


def pack_group(group, items, page=PAGE, pad=PAD):
    """items: [(name, box w, box h)]. Returns [(page id, width, height, [(name, x, y)])], (x, y)
    being where the box goes. Largest first (the order that packs tightest); each page takes
    whatever still fits, so a group spills onto a second page only by what the first cannot hold."""
    todo = sorted(items, key=lambda i: (-i[1] * i[2], i[0]))
    pages = []
    for name, w, h in todo:
        if w + 2 * pad > page or h + 2 * pad > page:
            raise AtlasError('%s: its box %dx%d does not fit a %d page' % (name, w, h, page))
    while todo:
        # What fits on one page goes on the smallest that holds it.
        size = smallest_page(todo, page, pad) if todo else None
        bins = MaxRects(*(size or (page, page)))
        placed, rest = [], []
        for name, w, h in todo:
            at = bins.place(w + 2 * pad, h + 2 * pad)
            if at is None:
                rest.append((name, w, h))
            else:
                placed.append((name, at[0] + pad, at[1] + pad))
        pages.append(('%s-%d' % (group, len(pages)), bins.used_w, bins.used_h, placed))
        todo = rest
    return pages


# ---------------------------------------------------------------- the table

def read_groups(path=GROUPS):
    """{group: [patterns]} for the groups that get pages (lists taken in with "+name" do not)."""
    lists, order, included = {}, [], set()
    with open(path, encoding='utf-8') as f:
        for n, ln in enumerate(f.read().split('\n'), 1):
            if not ln or ln.startswith('#'):
                continue
            cols = ln.split('\t')
            if len(cols) != 2 or not cols[0] or not cols[1] or '-' in cols[0] or '/' in cols[0]:
                raise AtlasError('%s:%d: expected group<TAB>pattern (a group name without "-" or "/")' % (path, n))
            g, pattern = cols
            if g not in lists:
                lists[g] = []
                order.append(g)
            if pattern.startswith('+'):
                if pattern[1:] not in lists:
                    raise AtlasError('%s:%d: %s takes in %s, which is not listed above' % (path, n, g, pattern))
                included.add(pattern[1:])
                lists[g].extend(lists[pattern[1:]])
            else:
                lists[g].append(pattern)
    return {g: lists[g] for g in order if g not in included}


def members(images, patterns):
    return [n for n in images if any(fnmatch.fnmatchcase(n, p) for p in patterns)]


# A uniform image (a full-screen dim layer) needs only a few pixels of its colour on the page:
# every point of it samples the middle one.
UNIFORM = 3


def boxes(out, names, log=print):
    """Trimmed boxes of the built images, remembered by content hash under <out>/.cache/."""
    cache_path = os.path.join(out, '.cache', 'atlas_boxes.json')
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    result, fresh = {}, {}
    for n in names:
        path = os.path.join(out, n)
        if not os.path.exists(path):
            continue
        with open(path, 'rb') as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        entry = cache.get(n)
        if not entry or entry.get('sha') != digest or entry.get('v') != MEASURE_VERSION:
            entry = dict(trimmed_box(path), sha=digest, v=MEASURE_VERSION)
        fresh[n] = entry
        result[n] = entry
    os.makedirs(os.path.dirname(cache_path), exist_ok=True)
    with open(cache_path + '.part', 'w') as f:
        json.dump(fresh, f, sort_keys=True)
    os.replace(cache_path + '.part', cache_path)
    return result


def layout(images, measured, groups, page=PAGE, cache=None):
    """images: manifest names in order; measured: name -> trimmed_box(); groups: read_groups().
    Returns the pages: [(page id, width, height, [(name, x, y, uniform)])]. `cache` (a dict)
    keeps each group's packing by what went into it: finding the smallest page takes seconds."""
    pages = []
    for g, patterns in groups.items():
        items, uniform = [], set()
        for n in members(images, patterns):
            m = measured.get(n)
            if m is None or m['opaque']:
                continue  # drawn alone, without blending
            if m['uniform']:  # also one that is wholly transparent (an invisible hit area)
                uniform.add(n)
                items.append((n, UNIFORM, UNIFORM))
            else:
                items.append((n, m['box'][2], m['box'][3]))
        key = hashlib.sha256(json.dumps([g, page, PAD, items]).encode()).hexdigest()
        packed = cache.get(key) if cache is not None else None
        if packed is None:
            packed = pack_group(g, items, page)
        if cache is not None:
            cache[key] = packed
        for pid, w, h, placed in packed:
            pages.append((pid, w, h, [(n, x, y, n in uniform) for n, x, y in placed]))
    return pages


def table_text(pages, measured):
    lines = ['atlas\t1']
    for pid, w, h, _ in pages:
        lines.append('page\t%s\t%d\t%d' % (pid, w, h))
    for pid, _, _, placed in pages:
        for name, x, y, uniform in placed:
            m = measured[name]
            iw, ih = m['size']
            if uniform:
                lines.append('uniform\t%s\t%s\t%d\t%d\t%d\t%d' % (pid, name, x, y, iw, ih))
                continue
            bx, by, bw, bh = m['box']
            lines.append('image\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d' % (pid, name, x, y, bx, by, bw, bh, iw, ih))
    return '\n'.join(lines) + '\n'


class _Recorder(dict):
    """Reads from the old cache, keeps only what this build used."""

    def __init__(self, old, fresh):
        super().__init__()
        self.old, self.fresh = old, fresh

    def get(self, key, default=None):
        v = self.old.get(key)
        return [(p[0], p[1], p[2], [tuple(x) for x in p[3]]) for p in v] if v is not None else default

    def __setitem__(self, key, value):
        self.fresh[key] = value


def parse_table(text):
    """The table back as {page id: (w, h)} and [(page, name, x, y, bx, by, bw, bh, iw, ih)]; a
    uniform image's box is its few pixels on the page (bx = by = -1)."""
    pages, images = {}, []
    lines = text.split('\n')
    if lines[0] != 'atlas\t1':
        raise AtlasError('not an atlas table of version 1')
    for ln in lines[1:]:
        if not ln:
            continue
        c = ln.split('\t')
        if c[0] == 'page':
            pages[c[1]] = (int(c[2]), int(c[3]))
        elif c[0] == 'image':
            images.append((c[1], c[2]) + tuple(int(v) for v in c[3:]))
        elif c[0] == 'uniform':
            x, y, iw, ih = (int(v) for v in c[3:])
            images.append((c[1], c[2], x, y, -1, -1, UNIFORM, UNIFORM, iw, ih))
        else:
            raise AtlasError('unknown row %r' % ln)
    return pages, images


def build(out, images, log=print):
    """Writes <out>/atlas.tsv for the built images (manifest names, in order)."""
    groups = read_groups()
    measured = boxes(out, images, log)
    cache_path = os.path.join(out, '.cache', 'atlas_layout.json')
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    fresh = {}
    pages = layout(images, measured, groups, cache=_Recorder(cache, fresh))
    with open(cache_path + '.part', 'w') as f:
        json.dump(fresh, f)
    os.replace(cache_path + '.part', cache_path)
    text = table_text(pages, measured)
    path = os.path.join(out, 'atlas.tsv')
    old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
    if old != text:
        with open(path + '.part', 'w', encoding='utf-8') as f:
            f.write(text)
        os.replace(path + '.part', path)
    placed = sum(len(p[3]) for p in pages)
    area = sum(p[1] * p[2] for p in pages)
    log('atlas: %d images on %d pages (%.1f M pixels)' % (placed, len(pages), area / 1e6))
    return pages


if __name__ == '__main__':
    sys.exit('run tools/build_assets.py, which writes the atlas table')
