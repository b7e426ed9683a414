#!/usr/bin/env python3
"""Counts the clipped samples of a raw recording from SDL's disk audio driver (16-bit signed
little-endian stereo at 44100 Hz, as the game opens its device), and names its length and peak.

    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=run.raw build/salon --demo
    /usr/bin/python3 tools/clipped_samples.py run.raw

A sample at +32767 or -32767 and below counts as clipped. Exits 1 when any is.
"""
import array
import math
import sys


def main(paths):
    worst = 0
    for path in paths:
        a = array.array('h')
        with open(path, 'rb') as f:
            a.frombytes(f.read())
        if sys.byteorder != 'little':
            a.byteswap()
        clipped = sum(1 for v in a if v >= 32767 or v <= -32767)
        peak = max((abs(v) for v in a), default=0)
        print('%s: %.1f s, %d clipped samples, peak %.2f dBFS'
              % (path, len(a) / 2 / 44100, clipped, 20 * math.log10(max(1, peak) / 32768)))
        worst = max(worst, clipped)
    return 1 if worst else 0


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
