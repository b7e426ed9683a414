"""The asset build's quick check: a warm build that finds nothing changed skips the whole build,
and any change to what it reads or wrote (a generator, the manifest, a built file, the tools'
packages) builds again. Runs on a small tree of its own, with the real build stubbed out.
"""
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tools'))
import build_assets  # noqa: E402


class QuickCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.src = os.path.join(self.dir, 'src')
        for rel, text in (('assets/manifest.tsv', 'name\tkind\twidth\theight\n'),
                          ('assets/images/hand.py', 'W = 10\n'), ('font.ttf', 'font'), ('dpkg', 'status')):
            self.write(os.path.join(self.src, rel), text)
        self.out = os.path.join(self.dir, 'res')
        saved = {k: getattr(build_assets, k) for k in ('ROOT', 'FONT_SRC', 'DPKG_STATUS', 'build')}
        self.addCleanup(lambda: [setattr(build_assets, k, v) for k, v in saved.items()])
        build_assets.ROOT = self.src
        build_assets.FONT_SRC = os.path.join(self.src, 'font.ttf')
        build_assets.DPKG_STATUS = os.path.join(self.src, 'dpkg')
        self.builds = 0

        def fake_build(out, jobs):
            self.builds += 1
            self.write(os.path.join(out, 'hand.png'), 'png %d' % self.builds)
            os.makedirs(os.path.join(out, '.cache'), exist_ok=True)
        build_assets.build = fake_build

    @staticmethod
    def write(path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)

    def run_build(self):
        self.assertEqual(build_assets.main(['--out', self.out]), 0)
        return self.builds

    def bump(self, path):
        st = os.stat(path)
        os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns + 1_000_000))

    def test_nothing_changed_skips_and_every_change_builds(self):
        self.assertEqual(self.run_build(), 1, 'a fresh folder builds')
        self.assertEqual(self.run_build(), 1, 'nothing changed: skipped')
        # Byte-code the generators' import leaves behind is not a change.
        self.write(os.path.join(self.src, 'assets/images/__pycache__/hand.cpython-311.pyc'), 'x')
        self.assertEqual(self.run_build(), 1)
        changes = [
            ('a generator touched', lambda: self.bump(os.path.join(self.src, 'assets/images/hand.py'))),
            ('the manifest edited', lambda: self.write(os.path.join(self.src, 'assets/manifest.tsv'), 'name\tkind\n')),
            ('a new source', lambda: self.write(os.path.join(self.src, 'assets/images/leg.py'), 'W = 1\n')),
            ('a built file removed', lambda: os.remove(os.path.join(self.out, 'hand.png'))),
            ('a built file changed', lambda: self.write(os.path.join(self.out, 'hand.png'), 'other!')),
            ('packages installed or removed', lambda: self.bump(os.path.join(self.src, 'dpkg'))),
            ('the stamp lost', lambda: os.remove(os.path.join(self.out, '.cache', build_assets.QUICK_STAMP))),
        ]
        for what, change in changes:
            with self.subTest(what):
                before = self.builds
                change()
                self.assertEqual(self.run_build(), before + 1, what + ': builds')
                self.assertEqual(self.run_build(), before + 1, what + ', then nothing: skipped')

    def test_failed_build_leaves_no_stamp(self):
        def failing(out, jobs):
            raise build_assets.BuildError('rsvg-convert missing')
        build_assets.build = failing
        self.assertEqual(build_assets.main(['--out', self.out]), 1)
        self.assertFalse(build_assets.up_to_date(self.out))


if __name__ == '__main__':
    unittest.main()
