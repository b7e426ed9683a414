"""The activity-choice popup and the exit popup: their backdrop and panels."""
import random

from lib import icons, style
from lib.parts import sparkles
from lib.style import mix, Tone
from lib.svg import Doc, blob, circle, gloss, heart, image, num, paint, rrect, star

PANEL = Tone('#fff7fb', shade='#f7e0ee', outline='#b84f8f', highlight='#ffffff')


@image('LS_bg.png', 768, 1024)
def popup_bg(w, h):
    # Behind both popups: a soft lilac field of hearts and stars.
    d = Doc(w, h)
    g = d.gradient([(0, '#e4d4ff'), (1, '#ffd6ec')])
    d.add('<rect width="768" height="1024" fill="%s"/>' % g)
    rng = random.Random(41)
    for row in range(11):
        for col in range(7):
            x = col * 118 + (59 if row % 2 else 0)
            y = row * 100 + 30
            c = mix('#ffffff', '#e9d8ff', rng.uniform(0, 0.6))
            shp = heart(x, y, 34) if (row + col) % 2 else star(x, y, 18, 8)
            d.add(paint([shp], c, extra=' opacity="0.6"'))
    return d


@image('panelNewTag_.png', 720, 700)
def choice_panel(w, h):
    # At (375, 510): its body holds the 692x590 list (x 29-721, y 205-795); the close button
    # (703, 843) sits on its top-right corner.
    d = Doc(w, h)
    body = [rrect(8, 10, 704, 680, 56)]
    d.add(blob(d, body, PANEL, depth=18, shadow_lift=8))
    d.add('<rect x="22" y="58" width="676" height="604" rx="40" fill="#ffe4f1" stroke="#f2b5d5" '
          'stroke-width="4" stroke-dasharray="12 9"/>')
    for k, t in enumerate((style.YELLOW, style.SKY, style.MINT, style.LILAC, style.PINK)):
        x = 230 + k * 60
        shp = [star(x, 32, 16, 7.5)] if k % 2 == 0 else [heart(x, 33, 28)]
        d.add(blob(d, shp, t, ow=3.5, shadow=0.4, depth=3))
    return d


@image('exit_popupNew_Exit.png', 520, 400)
def exit_panel(w, h):
    # At (384, 444); Yes, No and more-games (y 326, x 277/374/471) stand on its lower part.
    # The question is a picture: the little house of the level button and a question mark.
    d = Doc(w, h)
    body = [rrect(10, 12, 500, 376, 56)]
    d.add(blob(d, body, PANEL, depth=18, shadow_lift=8))
    d.add('<rect x="34" y="34" width="452" height="210" rx="36" fill="#ffe4f1"/>')
    d.add(blob(d, icons.house(200, 140, 150), style.LILAC, depth=14))
    d.add(paint([icons.house_door(200, 140, 150)], style.LILAC.outline, extra=' opacity="0.5"'))
    bub = [circle(340, 118, 62)]
    d.add(blob(d, bub, style.WHITE, depth=10))
    d.add(blob(d, icons.question(340, 112, 80), style.HOTPINK, ow=5, depth=4))
    d.add(gloss(d, body, 0.5))
    return d
