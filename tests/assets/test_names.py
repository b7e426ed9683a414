"""Every resource name the game's code uses is in the asset manifest and built into res/.

A typo in a file name would otherwise show only as a stand-in (or silence) in one corner of one
screen. Names built from a pattern ("V1_Hand%d.png") are checked from 1 up to the last number
the manifest has for them, and the pattern must have at least its first member.
"""
import os
import re
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.environ.get('SALON_RES', os.path.join(ROOT, 'res'))
CODE = ['app', 'bridge', 'menus', 'activity', 'activities']
NAME = re.compile(r'"([A-Za-z0-9_ %.\-]+\.(?:png|mp3|ogg|plist|ttf))"')


def manifest_names():
    with open(os.path.join(ROOT, 'assets', 'manifest.tsv'), encoding='utf-8') as f:
        return {line.split('\t')[0] for line in f.read().split('\n')[1:] if line}


def code_names():
    found = {}
    for folder in CODE:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for fn in files:
                if not fn.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(dirpath, fn)
                with open(path, encoding='utf-8') as f:
                    for m in NAME.finditer(f.read()):
                        found.setdefault(m.group(1), os.path.relpath(path, ROOT))
    return found


class CodeNames(unittest.TestCase):
    def test_every_name_in_the_code_is_listed_and_built(self):
        listed = manifest_names()
        names = code_names()
        self.assertGreater(len(names), 50)
        for name, where in sorted(names.items()):
            with self.subTest(name=name, used_in=where):
                if '%d' in name:
                    members = [name.replace('%d', str(n)) for n in range(1, 41)]
                    self.assertIn(members[0], listed)
                    for m in members:
                        if m not in listed:
                            break
                        self.assertTrue(os.path.isfile(os.path.join(RES, m)), m)
                else:
                    self.assertIn(name, listed)
                    self.assertTrue(os.path.isfile(os.path.join(RES, name)), name)


if __name__ == '__main__':
    unittest.main()
