#!/usr/bin/python3
"""Packs the game's files for the web build: <out>/ gets every file the manifest lists (sounds as
their MP3 copies from res/web/, under the game's own names) and index.json, which lists them in
bundles in the order the game meets them:

  boot      what the splash screen shows (and the manifest and the atlas table, read at start-up): the first frame
            waits for this and nothing else
  menus     everything that is not one activity's own: menus, shared activity pieces, sounds
  V1 .. V8  each activity's own files ("V<n>_..."), in activity order

Each bundle travels as a few packs of about CHUNK bytes (the files one after another; index.json
says where each starts): hundreds of small requests would cost a phone a round trip each. A file
with the same bytes as one before it travels once (index.json names the other: "same"). The
page's loader fetches boot before the program starts and the rest in this order after the first
frame. Every file is also there on its own, for a file the game opens before its turn came.

    /usr/bin/python3 tools/web/pack.py --res res --out build-web/res
"""
import argparse
import fnmatch
import hashlib
import json
import os
import re
import shutil
import sys
from urllib.parse import quote

# The splash screen's own images, and the atlas table every screen's images are placed by.
BOOT = ('manifest.tsv', 'atlas.tsv', 'loading-screen-bg.png', 'Loading_*')
ACTIVITY = re.compile(r'^V(\d+)_')
CHUNK = 256 * 1024


def read_manifest(path):
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    rows = []
    for ln in lines[1:]:
        if ln:
            cols = ln.split('\t')
            rows.append((cols[0], cols[1]))
    return rows


def bundle_of(name):
    if any(fnmatch.fnmatchcase(name, p) for p in BOOT):
        return 'boot'
    m = ACTIVITY.match(name)
    return 'V%d' % int(m.group(1)) if m else 'menus'


def bundle_order(name):
    if name == 'boot':
        return (0, 0)
    if name == 'menus':
        return (1, 0)
    return (2, int(name[1:]))


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def sha1(path):
    return hashlib.sha1(read(path)).hexdigest()


def pack(res, out, log=print):
    manifest = os.path.join(res, 'manifest.tsv')
    if not os.path.exists(manifest):
        raise SystemExit('pack.py: %s missing: run the asset build first (./salon assets)' % manifest)
    web = os.path.join(res, 'web')
    sounds_json = os.path.join(web, 'sounds.json')
    sounds = {}
    if os.path.exists(sounds_json):
        with open(sounds_json) as f:
            sounds = json.load(f)
    sources, missing = {'manifest.tsv': manifest}, []
    # Where each screen's images go on its texture pages; the images themselves travel as they are.
    if os.path.exists(os.path.join(res, 'atlas.tsv')):
        sources['atlas.tsv'] = os.path.join(res, 'atlas.tsv')
    for name, kind in read_manifest(manifest):
        src = os.path.join(web, name) if kind == 'sound' else os.path.join(res, name)
        if os.path.exists(src):
            sources[name] = src
        else:
            missing.append(name)
    if missing:
        # The desktop shows stand-ins for these; the web build does the same.
        log('pack: not built, left out (%d): %s%s' % (len(missing), ', '.join(missing[:6]),
                                                       ' ...' if len(missing) > 6 else ''))

    packs = os.path.join(out, 'packs')
    os.makedirs(packs, exist_ok=True)
    bundles = {}
    copied = 0
    for name in sorted(sources):
        src = sources[name]
        dst = os.path.join(out, name)
        digest = sha1(src)
        if not os.path.exists(dst) or sha1(dst) != digest:
            shutil.copyfile(src, dst + '.part')
            os.replace(dst + '.part', dst)
            copied += 1
        # The digest in the address: a browser never keeps an old copy of a changed file.
        bundles.setdefault(bundle_of(name), []).append(
            {'name': name, 'size': os.path.getsize(src), 'url': quote(name) + '?v=' + digest[:16]})
    keep = set(sources) | {'index.json', 'packs'}
    for name in os.listdir(out):
        if name not in keep:
            os.remove(os.path.join(out, name))

    index = {'bundles': [], 'sounds': {n: sounds[n] for n in sorted(sounds) if n in sources}}
    written = set()
    first = {}  # content -> the first file with it, in the order files are fetched
    for b in sorted(bundles, key=bundle_order):
        chunks, files, size = [], [], 0
        for f in bundles[b]:
            # Activities share tools and buttons: the same bytes travel once.
            digest = f['url'].rsplit('=', 1)[1]
            if digest in first:
                f['same'] = first[digest]
                continue
            first[digest] = f['name']
            if files and size + f['size'] > CHUNK:
                chunks.append(files)
                files, size = [], 0
            files.append(f)
            size += f['size']
        if files:
            chunks.append(files)
        entry = {'name': b, 'files': bundles[b], 'packs': []}
        for k, files in enumerate(chunks):
            data = b''.join(read(sources[f['name']]) for f in files)
            digest = hashlib.sha1(data).hexdigest()[:12]
            fn = '%s-%d.pack' % (b, k)
            path = os.path.join(packs, fn)
            if not os.path.exists(path) or read(path) != data:
                with open(path + '.part', 'wb') as out_f:
                    out_f.write(data)
                os.replace(path + '.part', path)
            written.add(fn)
            entry['packs'].append({'url': 'packs/%s?v=%s' % (fn, digest), 'size': len(data),
                                   'files': [f['name'] for f in files]})
        index['bundles'].append(entry)
    for fn in os.listdir(packs):
        if fn not in written:
            os.remove(os.path.join(packs, fn))
    with open(os.path.join(out, 'index.json.part'), 'w') as f:
        json.dump(index, f, indent=0, sort_keys=True)
    os.replace(os.path.join(out, 'index.json.part'), os.path.join(out, 'index.json'))
    sizes = ', '.join('%s %d KB' % (b['name'], sum(x['size'] for x in b['files']) // 1024) for b in index['bundles'])
    log('pack: %d files (%d copied), %d packs: %s' % (len(sources), copied, len(written), sizes))


def main(argv=None):
    ap = argparse.ArgumentParser(description='Pack the game\'s files for the web build.')
    ap.add_argument('--res', required=True, help='the asset build\'s folder')
    ap.add_argument('--out', required=True, help='the site\'s res/ folder')
    a = ap.parse_args(argv)
    pack(os.path.abspath(a.res), os.path.abspath(a.out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
