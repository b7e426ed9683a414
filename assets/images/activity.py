"""Shared pieces of every activity scene: tool panel, hit probe, progress gauge, clock,
skin tone popup and the pointing-hand hint."""
from lib import style
from lib.svg import Doc, image


@image('Common_MoveImage.png', 72, 72)
def hit_probe(w, h):
    # Never seen: only its box matters. 72 points: scaled 1.0 for the soap it must hold a patch
    # position when the nozzle is over it (+-36 forgives a small child's aim); 1.2 for the
    # scrub gives 86, wide enough to raise one or two foam points per stroke; 2.3 x 2.5 for
    # the towel gives 166x180, which with the 104x96 foam boxes reaches a dozen points at once.
    return Doc(w, h)


def _dim(w, h, opacity):
    d = Doc(w, h)
    d.add('<rect width="%d" height="%d" fill="#2a1740" opacity="%s"/>' % (w, h, opacity))
    return d


@image('CommonTransparent.png', 768, 1024)
def popup_backdrop(w, h):
    # Full screen and translucent: the work area still shows through while a tone is chosen.
    return _dim(w, h, 0.55)


@image('PASN_Black_BgNewTag_.png', 768, 1024)
def exit_backdrop(w, h):
    return _dim(w, h, 0.6)
