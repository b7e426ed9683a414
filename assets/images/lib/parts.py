"""Drawing pieces shared by several screens: glossy buttons, badges, bubbles, sparkles."""
import math
import random

from . import style
from .style import Tone, mix
from .svg import (Doc, blob, circle, ellipse, rrect, paint, gloss, num, sparkle, star, heart,
                  shading, drop_shadow, flat)


def icon_tone(button_tone):
    """White pictogram whose outline is the button's own dark shade."""
    return Tone('#ffffff', shade=mix(button_tone.base, '#ffffff', 0.7), outline=button_tone.outline,
                highlight='#ffffff')


def round_button(doc, cx, cy, r, tone, icon=None, ow=None, icon_shadow=True):
    """A chunky candy button: rim, glossy face, white pictogram."""
    ow = style.OUT if ow is None else ow
    face = [circle(cx, cy, r)]
    out = [blob(doc, face, tone, ow=ow, gloss_amount=0.0, depth=r * 0.2)]
    # A lighter inner face reads as a domed, pressable top.
    inner = [circle(cx - r * 0.03, cy - r * 0.05, r * 0.8)]
    out.append('<g opacity="0.55">%s</g>' % paint(inner, mix(tone.base, '#ffffff', 0.22)))
    if icon:
        it = icon_tone(tone)
        out.append(blob(doc, icon, it, ow=ow * 0.8, shadow=0.7 if icon_shadow else 0, shade=0.8, hi=0,
                        shadow_lift=r * 0.07))
    out.append(gloss(doc, face, 1.0))
    return ''.join(out)


def button_doc(w, h, tone, icon_fn, scale=1.0, icon_size=0.95):
    """A w x h image holding one round button that fills it. scale is the size the game shows
    it at, so the outline keeps the one house weight on screen."""
    d = Doc(w, h)
    ow = style.OUT / scale
    r = min(w, h) / 2 - ow - 4 / scale
    cx, cy = w / 2, h / 2 - 2 / scale
    icon = icon_fn(cx, cy, r * icon_size) if icon_fn else None
    d.add(round_button(d, cx, cy, r, tone, icon, ow))
    return d


def bubble(cx, cy, r, opacity=1.0):
    """A soap bubble: thin rim, bright glint."""
    return ('<g opacity="%s"><circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.35" '
            'stroke="#9fd8ff" stroke-width="%s"/>'
            '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
            'stroke-linecap="round"/></g>' % (
                num(opacity), num(cx), num(cy), num(r), num(max(1.2, r * 0.14)),
                num(cx - r * 0.6), num(cy - r * 0.1), num(cx - r * 0.55), num(cy - r * 0.6),
                num(cx - r * 0.05), num(cy - r * 0.62), num(max(1.2, r * 0.2))))


def sparkles(rng, box, n, rmin, rmax, colors=('#ffffff',), opacity=(0.7, 1.0)):
    x0, y0, x1, y1 = box
    out = []
    for _ in range(n):
        out.append(sparkle(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(rmin, rmax),
                           rng.choice(colors), rng.uniform(*opacity)))
    return ''.join(out)


def dots(rng, box, n, rmin, rmax, color, opacity=0.3):
    x0, y0, x1, y1 = box
    return ''.join('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
        num(rng.uniform(x0, x1)), num(rng.uniform(y0, y1)), num(rng.uniform(rmin, rmax)), color,
        num(opacity)) for _ in range(n))
