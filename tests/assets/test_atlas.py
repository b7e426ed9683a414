"""The atlas table: the packer, and the table the asset build wrote (res/atlas.tsv).

    /usr/bin/python3 -m unittest discover -s tests/assets -p 'test_atlas.py'
"""
import os
import random
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, 'tools'))
import atlas  # noqa: E402
import pngread  # noqa: E402

RES = os.environ.get('SALON_RES', os.path.join(ROOT, 'res'))
MANIFEST = os.path.join(ROOT, 'assets', 'manifest.tsv')


def manifest_images():
    with open(MANIFEST, encoding='utf-8') as f:
        return [ln.split('\t')[0] for ln in f.read().split('\n')[1:] if ln and ln.split('\t')[1] == 'image']


def overlapping(slots):
    """Pairs of slots (x, y, w, h, name) that overlap, gutters included."""
    out = []
    pad = atlas.PAD
    rects = sorted((x - pad, y - pad, x + w + pad, y + h + pad, n) for x, y, w, h, n in slots)
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            if b[0] >= a[2]:
                break
            if a[1] < b[3] and b[1] < a[3]:
                out.append((a[4], b[4]))
    return out


class Packer(unittest.TestCase):
    def test_every_box_is_placed_once_inside_its_page_and_none_overlap(self):
        rng = random.Random(5)
        cases = {
            'one page of small boxes': [(rng.randint(1, 90), rng.randint(1, 90)) for _ in range(120)],
            'boxes that spill onto more pages': [(rng.randint(200, 700), rng.randint(200, 700)) for _ in range(40)],
            'a box as big as a page, less its gutter': [(1024 - 2 * atlas.PAD, 1024 - 2 * atlas.PAD), (10, 10)],
        }
        for name, sizes in cases.items():
            with self.subTest(name):
                items = [('img%d.png' % i, w, h) for i, (w, h) in enumerate(sizes)]
                pages = atlas.pack_group('G', items, page=1024)
                placed = [(n, x, y) for _, _, _, p in pages for n, x, y in p]
                self.assertEqual(sorted(n for n, _, _ in placed), sorted(n for n, _, _ in items))
                size = {n: (w, h) for n, w, h in items}
                for pid, pw, ph, p in pages:
                    self.assertTrue(pid.startswith('G-'))
                    self.assertLessEqual(max(pw, ph), 1024)
                    for n, x, y in p:
                        w, h = size[n]
                        self.assertTrue(x >= atlas.PAD and y >= atlas.PAD and x + w <= pw and y + h <= ph, n)
                    self.assertEqual(overlapping([(x, y) + size[n] + (n,) for n, x, y in p]), [])

    def test_a_box_bigger_than_a_page_is_refused(self):
        with self.assertRaises(atlas.AtlasError):
            atlas.pack_group('G', [('huge.png', 1024 - 2 * atlas.PAD + 1, 10)], page=1024)


class Groups(unittest.TestCase):
    def test_lists_taken_in_are_not_packed_themselves(self):
        groups = atlas.read_groups()
        self.assertIn('View1_HandCleaning', groups)
        self.assertNotIn('activity', groups)
        self.assertIn('Common_Panel.png', atlas.members(manifest_images(), groups['View1_HandCleaning']))


@unittest.skipUnless(os.path.exists(os.path.join(RES, 'atlas.tsv')), 'build the assets first')
class BuiltTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(RES, 'atlas.tsv'), encoding='utf-8') as f:
            cls.pages, cls.images = atlas.parse_table(f.read())
        cls.measured = {}

    def measure(self, name):
        if name not in self.measured:
            self.measured[name] = atlas.trimmed_box(os.path.join(RES, name))
        return self.measured[name]

    def test_every_image_of_every_screen_is_placed_but_the_opaque_ones(self):
        images = manifest_images()
        placed = {(pid.rsplit('-', 1)[0], n) for pid, n, *_ in self.images}
        for group, patterns in atlas.read_groups().items():
            for n in atlas.members(images, patterns):
                if not os.path.exists(os.path.join(RES, n)):
                    continue
                with self.subTest(group=group, image=n):
                    self.assertEqual((group, n) in placed, not self.measure(n)['opaque'])

    def test_pages_fit_a_texture_and_no_two_boxes_overlap(self):
        for pid, (w, h) in self.pages.items():
            with self.subTest(page=pid):
                self.assertLessEqual(max(w, h), atlas.PAGE)
                slots = [(x, y, bw, bh, n) for p, n, x, y, _, _, bw, bh, _, _ in self.images if p == pid]
                self.assertTrue(slots)
                for x, y, bw, bh, n in slots:
                    self.assertTrue(x >= 0 and y >= 0 and x + bw <= w and y + bh <= h, n)
                self.assertEqual(overlapping(slots), [])

    def test_each_box_is_the_images_visible_pixels(self):
        # One group's worth is enough to catch a box measured wrongly (the engine checks every
        # image against its box when it composes a page, and draws a mismatch on its own).
        for pid, n, x, y, bx, by, bw, bh, iw, ih in self.images:
            if not pid.startswith('View1_HandCleaning-'):
                continue
            with self.subTest(image=n):
                png = pngread.read(os.path.join(RES, n))
                self.assertEqual((png.width, png.height), (iw, ih))
                if bx < 0:  # one colour: every pixel the same
                    first = png.pixel(0, 0)
                    self.assertTrue(all(png.pixel(px, py) == first or png.pixel(px, py)[3] == first[3] == 0
                                        for py in range(0, ih, 7) for px in range(0, iw, 7)))
                    continue
                xs = [px for py, row in enumerate(png.alphas()) for px, a in enumerate(row) if a]
                ys = [py for py, row in enumerate(png.alphas()) if any(row)]
                self.assertEqual((bx, by, bw, bh), (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))


if __name__ == '__main__':
    unittest.main()
