"""Shared pieces of every activity scene: tool panel, hit probe, progress gauge, clock,
skin tone popup and the pointing-hand hint."""
from lib import style
from lib.svg import Doc, image


@image('Common_MoveImage.png', 72, 72)
def hit_probe(w, h):
    # The hit probe and the mask brush's stamp. As the probe it is never seen (it sits behind
    # the background): only its box matters. 72 points: scaled 1.0 for the soap it must hold a
    # patch position when the nozzle is over it (+-36 forgives a small child's aim); 1.2 for
    # the scrub gives 86, wide enough to raise one or two foam points per stroke; 2.3 x 2.5 for
    # the towel gives 166x180, which with the 104x96 foam boxes reaches a dozen points at once.
    # As the stamp it is drawn with the multiply blend into a snapshot: the clear disc filling
    # the image wipes what it lands on, the opaque white corners leave it as it was. A disc
    # looks the same at every rotation, so a row of stamps clears a round-ended stroke, which
    # the engine can then clear in one go instead of stamp by stamp.
    r = min(w, h) / 2.0
    cx, cy = w / 2.0, h / 2.0
    ring = 'M%g %g A%g %g 0 1 0 %g %g A%g %g 0 1 0 %g %g Z' % (cx, cy - r, r, r, cx, cy + r, r, r, cx, cy - r)
    return Doc(w, h).add('<path fill="#ffffff" fill-rule="evenodd" d="M0 0H%g V%g H0Z %s"/>' % (w, h, ring))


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


import math  # noqa: E402
import random  # noqa: E402

from lib import hand  # noqa: E402
from lib.parts import sparkles  # noqa: E402
from lib.style import mix, Tone  # noqa: E402
from lib.svg import (blob, circle, ellipse, rrect, path, poly, line, paint, gloss, num, heart,  # noqa: E402
                     register, star, detail)


@image('Common_Panel.png', 768, 190)
def tool_panel(w, h):
    # The tray the tools stand in, at (384, 89): full width, its top edge at y 184, so the
    # work area above it stays free. No fixed pockets: every activity has its own slots.
    d = Doc(w, h)
    tray = [rrect(4, 14, 760, 200, 46)]
    d.add(blob(d, tray, Tone('#c9a8ff', shade='#b08ef0', outline='#6b4fa8', highlight='#ead9ff'),
               depth=22, shadow_lift=6))
    lip = [rrect(22, 26, 724, 26, 13)]
    d.add(paint(lip, '#e3d2ff'))
    d.add('<rect x="40" y="64" width="688" height="4" rx="2" fill="#ffffff" opacity="0.0"/>')
    d.add('<path d="M36 72 L732 72" stroke="#f7f0ff" stroke-width="3" stroke-dasharray="10 9" '
          'stroke-linecap="round" opacity="0.9"/>')
    rng = random.Random(3)
    for x in range(60, 740, 68):
        d.add(paint([heart(x + rng.uniform(-8, 8), 130 + rng.uniform(-22, 22), 16)], '#b493f2'))
    d.add(gloss(d, [rrect(4, 14, 760, 90, 40)], 0.5))
    return d


GAUGE = Tone('#fff7fd', shade='#eadcf7', outline='#8a67c4', highlight='#ffffff')


@image('V3_ProgressPanel.png', 80, 430)
def progress_frame(w, h):
    # Both the frame and its fill are centred on the same point, so the frame is the fill
    # (54x404) plus a 13-point rim. The loading screen turns both by 90 degrees and pins the
    # fill's top-left corner at (586, 422): with a 404-long fill that centres it on the
    # frame at (384, 395) there too.
    d = Doc(w, h)
    body = [rrect(6, 4, 68, 422, 34)]
    d.add(blob(d, body, GAUGE, depth=10, shadow_lift=4))
    d.add('<rect x="13" y="13" width="54" height="404" rx="27" fill="#d9c8ee" stroke="#b49ad8" stroke-width="3"/>')
    for y in range(60, 400, 60):
        d.add('<rect x="58" y="%d" width="6" height="3" rx="1.5" fill="#b49ad8"/>' % y)
    return d


@image('V3_ProgressData.png', 54, 404)
def progress_fill(w, h):
    # Cut from the bottom up by the bar, so it reads at any height: candy stripes.
    d = Doc(w, h)
    grad = d.gradient([(0, '#7be7c4'), (0.5, '#ff8fc6'), (1, '#ff5aa5')], 0, 1, 0, 0)
    d.add('<rect x="0" y="0" width="54" height="404" rx="27" fill="%s"/>' % grad)
    m = d.inside([rrect(0, 0, 54, 404, 27)])
    stripes = ''.join('<path d="M-10 %d L64 %d L64 %d L-10 %d Z" fill="#ffffff" opacity="0.22"/>'
                      % (y, y - 40, y - 22, y + 18) for y in range(0, 460, 44))
    d.add('<g mask="%s">%s</g>' % (m, stripes))
    d.add('<rect x="9" y="14" width="12" height="376" rx="6" fill="#ffffff" opacity="0.45"/>')
    d.add('<rect x="0" y="0" width="54" height="404" rx="27" fill="none" stroke="#d0458c" stroke-width="3" opacity="0.6"/>')
    return d


# The clock's hands are its children at (66, 73.5) and (66, 75.5), so its dial centre is 66
# from the left and 74 from the bottom of a 132x172 image (bells on top, feet below).
CLOCK_C = (66, 172 - 74)


@image('Common_Clock.png', 132, 172)
def clock(w, h):
    d = Doc(w, h)
    cx, cy = CLOCK_C
    feet = [line([(cx - 30, cy + 46), (cx - 40, cy + 64)], 12), line([(cx + 30, cy + 46), (cx + 40, cy + 64)], 12)]
    d.add(blob(d, feet, style.HOTPINK, depth=3))
    bells = [circle(cx - 40, cy - 50, 19), circle(cx + 40, cy - 50, 19)]
    d.add(blob(d, bells, style.YELLOW, depth=6))
    d.add(blob(d, [line([(cx - 30, cy - 74), (cx, cy - 84), (cx + 30, cy - 74)], 8)], style.HOTPINK, depth=2))
    rim = [circle(cx, cy, 56)]
    d.add(blob(d, rim, style.HOTPINK, depth=12))
    face = [circle(cx, cy, 44)]
    d.add(blob(d, face, Tone('#fffaf2', shade='#f3e2ea', outline='#c4457f', highlight='#ffffff'),
               ow=3, shadow=0, depth=8))
    for k in range(12):
        a = math.radians(k * 30)
        r = 35
        col = ('#ff5aa5', '#6fcbff', '#5fe3b8', '#b995ff')[k % 4]
        d.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
            num(cx + r * math.sin(a)), num(cy - r * math.cos(a)), '4.5' if k % 3 == 0 else '2.8', col))
    d.add(gloss(d, rim, 1.0))
    return d


HAND_TONE = Tone('#7a3fb8', outline='#4a1f7a')


@image('Common_ClockPart1.png', 40, 14)
def clock_slow_hand(w, h):
    # Turns about the middle of its left edge: it starts at the left edge and points right.
    d = Doc(w, h)
    d.add(blob(d, [line([(6, 7), (33, 7)], 7)], HAND_TONE, ow=2.5, shadow=0, depth=2))
    return d


@image('Common_ClockPart2.png', 14, 56)
def clock_fast_hand(w, h):
    # Turns about (0.5, 0.1): the hub sits 5.6 above the bottom edge, the hand points up.
    d = Doc(w, h)
    pivot = (7, 56 - 5.6)
    d.add(blob(d, [line([(7, 8), pivot], 5)], style.HOTPINK, ow=2.2, shadow=0, depth=2))
    d.add(blob(d, [circle(pivot[0], pivot[1], 4.2)], style.HOTPINK, ow=2.2, shadow=0, depth=2))
    d.add('<circle cx="7" cy="%s" r="1.6" fill="#ffffff"/>' % num(pivot[1]))
    return d


# ---------------------------------------------------------------- skin tone popup

POPUP = Tone('#fff6fb', shade='#f7dcec', outline='#c9559a', highlight='#ffffff')


@image('Skintone_Popup.png', 480, 440)
def skin_popup(w, h):
    # Centred at (384, 512): the four swatches sit at the centre +-100 across and +50/-100
    # up; Done (624, 682) lands on the top-right corner of the panel.
    d = Doc(w, h)
    body = [rrect(10, 30, 460, 400, 54)]
    d.add(blob(d, body, POPUP, depth=20, shadow_lift=10))
    inner = [rrect(34, 92, 412, 318, 36)]
    d.add(paint(inner, '#ffe6f2'))
    d.add('<rect x="34" y="92" width="412" height="318" rx="36" fill="none" stroke="#f4b8d6" stroke-width="3" '
          'stroke-dasharray="10 8"/>')
    # The header shows what to do: a hand and the four skin colours to pick from.
    F = hand.icon_frame(150, 70, 0.085, -12)
    d.add(hand.draw(d, style.SKINS[1], F, sleeve=False, ow=3.5, fine=False))
    for k in range(4):
        d.add(blob(d, [circle(228 + 46 * k, 60, 17)], style.SKINS[k + 1], ow=4, depth=5, gloss_amount=0.8))
    d.add(gloss(d, body, 0.5))
    return d


def _swatch(tone):
    def draw(w, h):
        # 150x140: swatches sit 200 apart across and 150 apart up; boxes must not touch,
        # or one tap would pick two tones.
        d = Doc(w, h)
        card = [rrect(8, 6, w - 16, h - 16, 30)]
        skin = style.SKINS[tone]
        d.add(blob(d, card, Tone(mix(skin.base, '#ffffff', 0.55), outline=skin.outline), depth=10, shadow_lift=5))
        F = hand.icon_frame(w / 2 + 2, h / 2 + 26, 0.125)
        d.add(hand.draw(d, skin, F, sleeve=False, ow=3.5, fine=False))
        d.add(gloss(d, card, 0.6))
        return d
    return draw


for _k in range(1, 5):
    register('Skintone_Skin%d.png' % _k, 150, 140, _swatch(_k), module=__name__)


@image('Skintone_Chosen.png', 170, 160)
def skin_chosen(w, h):
    # Laid over the chosen swatch, centred on it: a candy ring just outside the card (134x124,
    # 2 points high in the swatch's 150x140 box) and a tick badge on its top-right corner.
    # Cards stand 26 points apart at the closest; the ring takes 13 of them, so it never
    # touches a neighbour. Only one swatch wears it at a time.
    d = Doc(w, h)
    cx, cy = w / 2.0, h / 2.0 + 2  # the card sits 2 points high in its box
    rw, rh = 134 + 14, 124 + 14
    ring = 'x="%s" y="%s" width="%s" height="%s" rx="34"' % (num(cx - rw / 2), num(cy - rh / 2), num(rw), num(rh))
    ring_tone = style.HOTPINK
    d.add('<rect %s fill="none" stroke="%s" stroke-width="11"/>' % (ring, ring_tone.outline))
    d.add('<rect %s fill="none" stroke="%s" stroke-width="6.5"/>' % (ring, ring_tone.base))
    d.add('<rect %s fill="none" stroke="%s" stroke-width="2" stroke-dasharray="26 14" opacity="0.8"/>'
          % (ring, ring_tone.highlight))
    bx, by, r = cx + rw / 2 - 14, cy - rh / 2 + 12, 19
    d.add(blob(d, [circle(bx, by, r)], style.GREEN, ow=4, depth=5, gloss_amount=0.7))
    d.add('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % (num(bx - 9), num(by + 1), num(bx - 2), num(by + 8), num(bx + 10), num(by - 7),
                                         style.GREEN.outline))
    d.add('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % (num(bx - 9), num(by + 1), num(bx - 2), num(by + 8), num(bx + 10), num(by - 7)))
    return d


GLOVE = Tone('#ffffff', shade='#ebe3f7', outline='#7d5cb4', highlight='#ffffff')


@image('HandIndication.png', 110, 130)
def pointing_hand(w, h):
    # Its anchor is (0, 1): the image's top-left corner is the point it shows, so the
    # fingertip is drawn right into that corner, the hand trailing down to the right.
    from lib.tools import Pose
    from lib.svg import bbox_of, moved, mat_translate

    def parts(P):
        return dict(
            cuff=P([rrect(-4, 104, 60, 26, 11)]),
            finger=P([line([(0, 14), (0, 62)], 28)]),
            fist=P([rrect(-18, 50, 72, 62, 26)]),
            curls=P([line([(16, 56), (46, 56)], 20), line([(18, 74), (48, 74)], 19), line([(18, 91), (44, 91)], 18)]),
            thumb=P([line([(-10, 96), (14, 78)], 20)]))
    k = 0.92
    probe = parts(Pose(0, 0, -30, k))
    x0, y0, _, _ = bbox_of(sum(probe.values(), []))
    # Shift so the fingertip's round end just touches the corner (2 points of margin).
    P = Pose(2 - x0 + 0, 2 - y0 + 0, -30, k)
    q = parts(P)
    ow = style.OUT
    d = Doc(w, h)
    d.add(blob(d, q['cuff'], style.PINK, ow=ow, depth=6))
    d.add(blob(d, q['fist'] + q['finger'], GLOVE, ow=ow, depth=12))
    for c in q['curls']:
        d.add(blob(d, [c], GLOVE, ow=ow * 0.6, shadow=0.3, depth=4))
    d.add(blob(d, q['thumb'], GLOVE, ow=ow * 0.7, shadow=0.4, depth=4))
    d.add(gloss(d, q['finger'], 0.7))
    return d
