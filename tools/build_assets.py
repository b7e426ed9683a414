#!/usr/bin/python3
"""Builds every resource of the game into one folder (default res/).

    /usr/bin/python3 tools/build_assets.py [--out res] [--jobs N]

Images: the Python generators under assets/images/ write SVG, rsvg-convert renders it at the
size the manifest gives, pngquant shrinks it to a palette PNG with full transparency kept.
An image is redrawn only when its generator module or the shared lib changed, and
re-rendered only when the SVG it produced changed (hash stamps under <out>/.cache/).
Then the atlas table (tools/atlas.py) says which images share a texture page; particle
descriptions are copied, the sound build runs, the font is installed, the
manifest is copied and a contact sheet of every image is drawn.
"""
import argparse
import base64
import hashlib
import importlib
import json
import os
import shutil
import struct
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ROOT, 'assets', 'images')
MANIFEST = os.path.join(ROOT, 'assets', 'manifest.tsv')
PARTICLES = os.path.join(ROOT, 'assets', 'particles')
SOUND_BUILD = os.path.join(ROOT, 'assets', 'sounds', 'build.py')
WEB_SOUNDS = os.path.join(ROOT, 'assets', 'sounds', 'web_copies.py')
FONT_SRC = '/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf'
KINDS = ('image', 'sound', 'particle', 'font')
# Bump when the render or shrink step itself changes, so every PNG is redone once.
PIPELINE_VERSION = '3'


class BuildError(Exception):
    pass


def escape(text):
    """Text for an SVG element (what xml.sax.saxutils.escape does, without its import's cost on
    every warm start)."""
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def sha(data):
    return hashlib.sha256(data if isinstance(data, bytes) else data.encode()).hexdigest()


def file_sha(path):
    with open(path, 'rb') as f:
        return sha(f.read())


# ---------------------------------------------------------------- manifest

def read_manifest(path=MANIFEST):
    rows = []
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    if not lines or lines[0] != 'name\tkind\twidth\theight':
        raise BuildError('%s: first line must be the header name<TAB>kind<TAB>width<TAB>height' % path)
    seen = set()
    for n, ln in enumerate(lines[1:], 2):
        if not ln:
            continue
        cols = ln.split('\t')
        if len(cols) != 4:
            raise BuildError('%s:%d: expected 4 tab-separated columns, got %r' % (path, n, ln))
        name, kind, w, h = cols
        if kind not in KINDS:
            raise BuildError('%s:%d: unknown kind %r' % (path, n, kind))
        if name in seen:
            raise BuildError('%s:%d: %s listed twice' % (path, n, name))
        seen.add(name)
        rows.append((name, kind, int(w), int(h)))
    return rows


# ---------------------------------------------------------------- generators

def generator_modules():
    mods = []
    for fn in sorted(os.listdir(IMAGES)):
        if fn.endswith('.py') and not fn.startswith('_'):
            mods.append(fn[:-3])
    return mods


def lib_hash():
    h = hashlib.sha256()
    libdir = os.path.join(IMAGES, 'lib')
    for fn in sorted(os.listdir(libdir)):
        if fn.endswith('.py'):
            h.update(fn.encode())
            with open(os.path.join(libdir, fn), 'rb') as f:
                h.update(f.read())
    return h.hexdigest()


def load_registry():
    if IMAGES not in sys.path:
        sys.path.insert(0, IMAGES)
    from lib import svg
    for m in generator_modules():
        importlib.import_module(m)
    return svg.REGISTRY


# ---------------------------------------------------------------- one image (runs in a worker)

def _run(cmd):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    except FileNotFoundError:
        raise BuildError('%s not found: run tools/setup.sh' % cmd[0])
    return p


def png_size(path):
    try:
        with open(path, 'rb') as f:
            head = f.read(24)
    except OSError:
        return None
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    return struct.unpack('>II', head[16:24])


def render_png(svg_path, w, h, out_png, exact=False):
    tmp = out_png + '.tmp.png'
    p = _run(['rsvg-convert', '-w', str(w), '-h', str(h), '-f', 'png', '-o', tmp, svg_path])
    if p.returncode != 0:
        raise BuildError('rsvg-convert failed on %s:\n%s' % (svg_path, p.stderr.decode(errors='replace')))
    # The fewest colours that keep the picture (quality 90: 43 dB or better on our largest images),
    # so a whole browser download stays small; plain 256 colours where that floor is not met.
    q = _run(['pngquant', '--force', '--speed', '3', '--strip'] + ([] if exact else ['--quality=60-90']) +
             ['--output', out_png + '.q.png', '256', '--', tmp])
    if q.returncode == 99 and not exact:
        q = _run(['pngquant', '--force', '--speed', '3', '--strip', '--output', out_png + '.q.png', '256', '--', tmp])
    if q.returncode == 0:
        os.replace(out_png + '.q.png', out_png)
        os.remove(tmp)
    elif q.returncode in (98, 99):  # would not shrink / quality: keep the lossless render
        os.replace(tmp, out_png)
    else:
        raise BuildError('pngquant failed on %s:\n%s' % (tmp, q.stderr.decode(errors='replace')))
    if png_size(out_png) != (w, h):
        raise BuildError('%s came out %s, manifest says %dx%d' % (out_png, png_size(out_png), w, h))


def build_one(job):
    """Draws, renders and shrinks one image. Returns (name, stamp, what_happened)."""
    name, module, w, h, out, cache, gen_hash, old = job
    if IMAGES not in sys.path:
        sys.path.insert(0, IMAGES)
    from lib import svg
    importlib.import_module(module)
    entry = svg.REGISTRY[name]
    doc = entry.fn(w, h)
    text = doc.svg() if hasattr(doc, 'svg') else doc
    svg_hash = sha(text + PIPELINE_VERSION + ('exact' if entry.exact else ''))
    svg_path = os.path.join(cache, 'svg', name[:-4] + '.svg')
    with open(svg_path, 'w', encoding='utf-8') as f:
        f.write(text)
    png = os.path.join(out, name)
    stamp = {'gen': gen_hash, 'svg': svg_hash, 'size': [w, h]}
    if old and old.get('svg') == svg_hash and old.get('size') == [w, h] and png_size(png) == (w, h):
        return name, stamp, 'same svg'
    render_png(svg_path, w, h, png, entry.exact)
    return name, stamp, 'rendered'


# ---------------------------------------------------------------- contact sheet

def contact_sheet(out, images, path):
    """Every image on one page, labelled, on a coloured backdrop, so the set is seen at once."""
    cell_w, cell_h, label_h, cols, pad = 200, 200, 34, 10, 14
    rows = (len(images) + cols - 1) // cols
    W, H = cols * (cell_w + pad) + pad, rows * (cell_h + label_h + pad) + pad + 60
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
             '<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
             '<rect width="20" height="20" fill="#cfe7ef"/><rect width="10" height="10" fill="#bcdde8"/>'
             '<rect x="10" y="10" width="10" height="10" fill="#bcdde8"/></pattern></defs>',
             '<rect width="%d" height="%d" fill="#3d7f95"/>' % (W, H),
             '<text x="%d" y="40" font-family="Liberation Sans" font-weight="bold" font-size="28" '
             'fill="#ffffff">Salon: %d images</text>' % (pad, len(images))]
    for i, (name, w, h) in enumerate(images):
        c, r = i % cols, i // cols
        x = pad + c * (cell_w + pad)
        y = 60 + pad + r * (cell_h + label_h + pad)
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="url(#chk)"/>'
                     % (x, y, cell_w, cell_h))
        s = min(1.0, (cell_w - 8) / w, (cell_h - 8) / h)
        iw, ih = w * s, h * s
        with open(os.path.join(out, name), 'rb') as f:
            data = base64.b64encode(f.read()).decode()
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>'
                     % (x + (cell_w - iw) / 2, y + (cell_h - ih) / 2, iw, ih, data))
        label = name if len(name) <= 26 else name[:25] + '…'
        parts.append('<text x="%d" y="%d" font-family="Liberation Sans" font-size="15" fill="#ffffff" '
                     'text-anchor="middle">%s</text>' % (x + cell_w / 2, y + cell_h + 17, escape(label)))
        parts.append('<text x="%d" y="%d" font-family="Liberation Sans" font-size="12" fill="#cdeaf2" '
                     'text-anchor="middle">%dx%d</text>' % (x + cell_w / 2, y + cell_h + 31, w, h))
    parts.append('</svg>')
    svg_path = path[:-4] + '.svg'
    with open(svg_path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(parts))
    p = _run(['rsvg-convert', '-f', 'png', '-o', path, svg_path])
    if p.returncode != 0:
        raise BuildError('contact sheet failed:\n' + p.stderr.decode(errors='replace'))


# ---------------------------------------------------------------- the build

def copy_if_changed(src, dst):
    if os.path.exists(dst) and file_sha(src) == file_sha(dst):
        return False
    shutil.copyfile(src, dst)
    return True


def build(out, jobs, log=print):
    t0 = time.time()
    out = os.path.abspath(out)
    cache = os.path.join(out, '.cache')
    os.makedirs(os.path.join(cache, 'svg'), exist_ok=True)
    os.makedirs(os.path.join(cache, 'stamps'), exist_ok=True)

    manifest = read_manifest()
    registry = load_registry()
    wanted = [(n, w, h) for n, k, w, h in manifest if k == 'image']

    # The manifest and the generators must agree exactly: a size that carries gameplay is
    # declared next to the drawing that explains it, and listed once in the manifest.
    problems = []
    undrawn = [n for n, _, _ in wanted if n not in registry]
    for n, w, h in wanted:
        e = registry.get(n)
        if e is None:
            continue  # reported at the end: the game shows a stand-in meanwhile
        elif (e.w, e.h) != (w, h):
            problems.append('%s: manifest says %dx%d, generator draws %dx%d' % (n, w, h, e.w, e.h))
    listed = {n for n, _, _ in wanted}
    for n in registry:
        if n not in listed:
            problems.append('%s: drawn by %s but missing from the manifest' % (n, registry[n].module))
    if problems:
        raise BuildError('manifest and generators disagree:\n  ' + '\n  '.join(problems))

    if undrawn:
        log('images: no generator yet for %d (the game shows stand-ins): %s%s'
            % (len(undrawn), ', '.join(undrawn[:8]), ' ...' if len(undrawn) > 8 else ''))
    wanted = [x for x in wanted if x[0] in registry]
    lh = lib_hash()
    gen_hashes = {}
    for m in generator_modules():
        gen_hashes[m] = sha(lh + file_sha(os.path.join(IMAGES, m + '.py')) + PIPELINE_VERSION)

    todo, stamps = [], {}
    for n, w, h in wanted:
        e = registry[n]
        sp = os.path.join(cache, 'stamps', n + '.json')
        old = None
        if os.path.exists(sp):
            try:
                with open(sp) as f:
                    old = json.load(f)
            except ValueError:
                old = None
        gh = gen_hashes[e.module]
        if old and old.get('gen') == gh and old.get('size') == [w, h] and png_size(os.path.join(out, n)) == (w, h):
            stamps[n] = old
            continue
        todo.append((n, e.module, w, h, out, cache, gh, old))

    rendered = 0
    if todo:
        import concurrent.futures as cf  # only when something is drawn: it is slow to import
        log('images: drawing %d of %d with %d jobs' % (len(todo), len(wanted), jobs))
        with cf.ProcessPoolExecutor(max_workers=jobs) as pool:
            futs = [pool.submit(build_one, j) for j in todo]
            for fut in cf.as_completed(futs):
                name, stamp, what = fut.result()
                if what == 'rendered':
                    rendered += 1
                with open(os.path.join(cache, 'stamps', name + '.json'), 'w') as f:
                    json.dump(stamp, f)
                stamps[name] = stamp
    log('images: %d rendered, %d up to date' % (rendered, len(wanted) - rendered))

    # Which images share a texture page, from their trimmed boxes; the PNGs stay as they are.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import atlas
    try:
        atlas.build(out, [n for n, _, _ in wanted], log)
    except atlas.AtlasError as e:
        raise BuildError('atlas: %s' % e)

    # Particle descriptions are written by hand elsewhere; they are used as they are.
    if os.path.isdir(PARTICLES):
        n = sum(copy_if_changed(os.path.join(PARTICLES, fn), os.path.join(out, fn))
                for fn in sorted(os.listdir(PARTICLES)) if fn.endswith('.plist'))
        log('particles: %d copied' % n)

    if not os.path.exists(FONT_SRC):
        raise BuildError('%s missing: run tools/setup.sh (fonts-liberation)' % FONT_SRC)
    copy_if_changed(FONT_SRC, os.path.join(out, 'arial.ttf'))
    copy_if_changed(MANIFEST, os.path.join(out, 'manifest.tsv'))

    sheet = os.path.join(out, 'contact_sheet.png')
    sheet_key = sha(json.dumps([[n, stamps[n]['svg']] for n, _, _ in wanted]))
    sheet_stamp = os.path.join(cache, 'contact_sheet.stamp')
    old_key = open(sheet_stamp).read() if os.path.exists(sheet_stamp) else ''
    if old_key != sheet_key or not os.path.exists(sheet):
        contact_sheet(out, wanted, sheet)
        with open(sheet_stamp, 'w') as f:
            f.write(sheet_key)
        log('contact sheet: %s' % sheet)

    previews(out, cache, stamps, log)

    # Last, so a failing sound build still leaves every image and the contact sheet built.
    if os.path.exists(SOUND_BUILD):
        cmd = [sys.executable, SOUND_BUILD, '--out', out, '--cache', os.path.join(cache, 'sounds')]
        p = subprocess.run(cmd)
        if p.returncode != 0:
            raise BuildError('sound build failed (exit %d): %s' % (p.returncode, ' '.join(cmd)))
        # Browsers: MP3 copies (Safari's Web Audio decodes no Ogg Vorbis); the web build packs them.
        cmd = [sys.executable, WEB_SOUNDS, '--out', out, '--jobs', str(jobs)]
        p = subprocess.run(cmd)
        if p.returncode != 0:
            raise BuildError('web sound copies failed (exit %d): %s' % (p.returncode, ' '.join(cmd)))

    missing = [n for n, k, _, _ in manifest if not os.path.exists(os.path.join(out, n))]
    if missing:
        log('missing from %s (%d): %s%s' % (out, len(missing), ', '.join(missing[:8]),
                                            ' ...' if len(missing) > 8 else ''))
    log('done in %.1f s' % (time.time() - t0))


def previews(out, cache, stamps, log):
    """Mock screens composed from the built images (assets/images/previews/), for review."""
    preview_dir = os.path.join(IMAGES, 'previews')
    if not os.path.isdir(preview_dir):
        return
    for fn in sorted(os.listdir(preview_dir)):
        if not fn.endswith('.py'):
            continue
        path = os.path.join(preview_dir, fn)
        src = open(path, encoding='utf-8').read()
        scope = {}
        exec(compile(src, path, 'exec'), scope)
        placements = scope['PLACEMENTS']
        used = [p[0] for p in placements] + [p[3]['mask'][0] for p in placements if len(p) > 3 and 'mask' in p[3]]
        key = sha(src + json.dumps([stamps.get(n, {}).get('svg', '') for n in used]))
        os.makedirs(os.path.join(out, 'previews'), exist_ok=True)
        target = os.path.join(out, 'previews', fn[:-3] + '.png')
        sp = os.path.join(cache, 'preview_' + fn[:-3] + '.stamp')
        if os.path.exists(target) and os.path.exists(sp) and open(sp).read() == key:
            continue
        compose(out, placements, target, scope.get('SIZE', (768, 1024)))
        with open(sp, 'w') as f:
            f.write(key)
        log('preview: %s' % target)


def _placed_image(out, name, x, y, o, H):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return None
    w, h = png_size(path)
    ax, ay = o.get('anchor', (0.5, 0.5))
    sx, sy = o.get('scale', (1, 1)) if isinstance(o.get('scale', 1), tuple) else (o.get('scale', 1),) * 2
    rot = o.get('rot', 0)
    op = o.get('opacity', 1)
    with open(path, 'rb') as f:
        data = base64.b64encode(f.read()).decode()
    return ('<g transform="translate(%.2f %.2f) rotate(%.2f) scale(%.3f %.3f)" opacity="%.3f">'
            '<image x="%.2f" y="%.2f" width="%d" height="%d" xlink:href="data:image/png;base64,%s"/></g>'
            % (x, H - y, rot, sx, sy, op, -ax * w, -(1 - ay) * h, w, h, data))


def compose(out, placements, target, size):
    """Places images as the game does: centre, anchor, scale, rotation, opacity; y up.

    Two extras show what the game draws itself: {'svg': markup} in place of an image (say
    paint strokes, in design points, y up), and {'mask': (name, x, y[, options])}, which keeps a
    placement only where that image, placed the same way, is opaque (a clipping node's stencil)."""
    W, H = size
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d" viewBox="0 0 %d %d"><rect width="%d" height="%d" fill="#222"/>'
             % (W, H, W, H, W, H)]
    for n, p in enumerate(placements):
        name, x, y = p[0], p[1], p[2]
        o = p[3] if len(p) > 3 else {}
        if 'svg' in o:
            el = '<g transform="matrix(1 0 0 -1 0 %d)">%s</g>' % (H, o['svg'])
        else:
            el = _placed_image(out, name, x, y, o, H)
        if el is None:
            continue
        if 'mask' in o:
            m = o['mask']
            stencil = _placed_image(out, m[0], m[1], m[2], m[3] if len(m) > 3 else {}, H)
            if stencil is None:
                continue
            # The stencil's alpha alone decides, whatever its colour.
            parts.append('<filter id="a%d"><feColorMatrix type="matrix" values="0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 '
                         '0 0 0 1 0"/></filter><mask id="m%d" maskUnits="userSpaceOnUse" x="0" y="0" '
                         'width="%d" height="%d"><g filter="url(#a%d)">%s</g></mask>' % (n, n, W, H, n, stencil))
            el = '<g mask="url(#m%d)">%s</g>' % (n, el)
        parts.append(el)
    for m in [p for p in placements if len(p) > 3 and p[3].get('mark')]:
        parts.append('<circle cx="%.1f" cy="%.1f" r="3" fill="#f00"/>' % (m[1], H - m[2]))
    parts.append('</svg>')
    svg_path = os.path.join(out, '.cache', 'preview_' + os.path.basename(target)[:-4] + '.svg')
    with open(svg_path, 'w') as f:
        f.write(''.join(parts))
    p = _run(['rsvg-convert', '-f', 'png', '-o', target, svg_path])
    if p.returncode != 0:
        raise BuildError('preview failed:\n' + p.stderr.decode(errors='replace'))


# ---------------------------------------------------------------- the quick check

# What a build reads besides the sources: the tools (rsvg-convert, pngquant, sox, festival, lame)
# and the font come from Debian packages, and dpkg's status file changes with any of them.
DPKG_STATUS = '/var/lib/dpkg/status'
QUICK_STAMP = 'inputs.stamp'


def _stat_line(path, rel):
    try:
        st = os.stat(path)
    except OSError:
        return '%s -' % rel
    return '%s %d %d' % (rel, st.st_size, st.st_mtime_ns)


def _tree_lines(top, skip=()):
    lines = []
    for d, dirs, files in os.walk(top):
        dirs[:] = sorted(x for x in dirs if x != '__pycache__')
        for fn in sorted(files):
            if fn.endswith('.pyc') or fn in skip:
                continue
            p = os.path.join(d, fn)
            lines.append(_stat_line(p, os.path.relpath(p, top)))
    return lines


def source_fingerprint():
    """Size and modification time of everything a build reads: cheap, no generator imported."""
    lines = ['src ' + x for x in _tree_lines(os.path.join(ROOT, 'assets'))]
    lines.append(_stat_line(os.path.abspath(__file__), 'build_assets.py'))
    lines.append(_stat_line(FONT_SRC, 'font'))
    lines.append(_stat_line(DPKG_STATUS, 'dpkg'))
    return sha('\n'.join(lines))


def output_fingerprint(out):
    return sha('\n'.join(_tree_lines(out, skip=(QUICK_STAMP,))))


def up_to_date(out):
    """True when neither the sources nor the built folder changed since the last whole build
    (a stamp of both, written when it succeeded). Anything else, even a touched file, builds."""
    try:
        with open(os.path.join(out, '.cache', QUICK_STAMP)) as f:
            stamp = f.read().split()
    except OSError:
        return False
    return stamp == [source_fingerprint(), output_fingerprint(out)]


def main(argv=None):
    ap = argparse.ArgumentParser(description='Build every game resource into one folder.')
    ap.add_argument('--out', default=os.path.join(ROOT, 'res'))
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 2)
    a = ap.parse_args(argv)
    out = os.path.abspath(a.out)
    if up_to_date(out):
        print('assets: up to date')
        return 0
    # Taken before the build reads anything: a source edited while it runs is seen next time.
    sources = source_fingerprint()
    try:
        build(out, max(1, a.jobs))
    except BuildError as e:
        print('build_assets: error: %s' % e, file=sys.stderr)
        return 1
    with open(os.path.join(out, '.cache', QUICK_STAMP), 'w') as f:
        f.write('%s %s\n' % (sources, output_fingerprint(out)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
