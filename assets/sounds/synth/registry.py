"""Every sound the game plays is declared here by the recipe that makes it."""

REGISTRY = {}


class Entry:
    def __init__(self, name, module, fn, loop, peak_db, quality, stereo, cost):
        self.name, self.module, self.fn = name, module, fn
        self.loop = loop          # plays looping: no fades, ends must meet
        self.peak_db = peak_db    # target peak before encoding; the codec adds a little
        self.quality = quality    # oggenc -q
        self.stereo = stereo
        self.cost = cost          # rough seconds of work, to start the long jobs first

    def params(self):
        return [self.loop, self.peak_db, self.quality, self.stereo]


def sound(name, loop=False, peak_db=-3.0, quality=4, stereo=False, cost=0.5):
    """Declares that fn() makes sound `name`: a mono list or [left, right] at 44.1 kHz."""
    def deco(fn):
        if name in REGISTRY:
            raise ValueError('sound %s declared twice' % name)
        REGISTRY[name] = Entry(name, fn.__module__, fn, loop, peak_db, quality, stereo, cost)
        return fn
    return deco
