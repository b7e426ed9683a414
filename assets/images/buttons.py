"""Round controls shared by the menus and the activities.

Every control a child taps is at least 100 points across (about 1 cm on a phone): the
buttons fill 100x100 images, whose box is the tap area. 100 and not more because the top-right
column of an activity stacks level, exit and Next exactly 100 points apart (y 964, 864, 764),
and the exit popup sets Yes, No and more-games 97 points apart; a wider image would make two
boxes answer one tap.
"""
from lib import icons, style
from lib.parts import button_doc, round_button, icon_tone
from lib.style import mix, Tone
from lib.svg import Doc, blob, circle, rrect, poly, paint, gloss, image, num, register


def _button(name, tone, icon, size=100, scale=1.0, icon_size=0.95):
    register(name, size, size, lambda w, h: button_doc(w, h, tone, icon, scale, icon_size), module=__name__)


# Links out of the game (more games, the video page, the icon ad) share one look that is not
# play: a blue rounded square, never a round candy button, with a white corner badge showing an
# arrow leaving a box. Each carries its own pictogram: app tiles, a clapperboard, a star.
LINK = style.BLUE


def link_badge(d, cx, cy, r, ow):
    """The corner badge every link out carries."""
    out = [blob(d, [circle(cx, cy, r)], style.WHITE, ow=ow * 0.8, shadow=0.5, depth=r * 0.2)]
    out.append(blob(d, icons.link_out(cx, cy, r * 1.15), LINK, ow=0, shadow=0, shade=0, hi=0))
    return ''.join(out)


def link_tile(d, x, y, w, h, icon, ow, extra=''):
    """A link out's tile with its pictogram (primitives) and badge."""
    tile = [rrect(x, y, w, h, min(w, h) * 0.24)]
    out = [blob(d, tile, LINK, ow=ow, depth=min(w, h) * 0.1)]
    inner = [rrect(x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.84, min(w, h) * 0.2)]
    out.append('<g opacity="0.5">%s</g>' % paint(inner, mix(LINK.base, '#ffffff', 0.22)))
    out.append(blob(d, icon, icon_tone(LINK), ow=ow * 0.8, shadow=0.7, shade=0.8, hi=0, shadow_lift=h * 0.03))
    out.append(extra)
    out.append(gloss(d, tile, 0.9))
    r = min(w, h) * 0.19
    out.append(link_badge(d, x + w - r * 0.95, y + r * 0.95, r, ow))
    return ''.join(out)


def _more_games(w, h, scale=1.0):
    d = Doc(w, h)
    ow = style.OUT / scale
    m = ow / 2 + 4 / scale
    side = min(w, h) - 2 * m
    x, y = (w - side) / 2, (h - side) / 2 - 1 / scale
    d.add(link_tile(d, x, y, side, side, icons.grid(x + side * 0.46, y + side * 0.54, side * 0.56), ow))
    return d


# More games: a grid of little app tiles.
register('Setting_MoreButton.png', 100, 100, _more_games, module=__name__)
register('More-GamesNew_Exit.png', 100, 100, _more_games, module=__name__)
# Level button of the settings panel: a little house, "back to the activity list".
_button('Setting_LevelButton.png', style.LILAC, icons.house, icon_size=0.95)
# Exit control of an activity: the list of activities to jump to.
_button('more_AppsNew_Exit.png', style.PEACH, icons.menu_list, icon_size=0.9)
# Next: a big green arrow, lit only when the activity is done.
_button('Setting_NextButton.png', style.GREEN, icons.arrow_right, icon_size=0.95)
# Done of the skin tone popup: 110, a little larger, it is the one thing to tap there.
_button('Setting_DoneButton.png', style.GREEN, icons.tick, size=110, icon_size=0.95)
_button('YesNew_Exit.png', style.GREEN, icons.tick, icon_size=0.95)
_button('NoNew_Exit.png', style.RED, icons.cross, icon_size=0.95)
_button('CloseNew_Exit.png', style.RED, icons.cross, icon_size=0.95)


@image('MS_PlayButton.png', 210, 210)
def play_button(w, h):
    # The one big call to action of the title screen: 210 across, right of the girl.
    d = Doc(w, h)
    r = 92
    cx, cy = w / 2, h / 2 - 4
    # A soft halo ring makes it glow against the busy room.
    d.add('<circle cx="%s" cy="%s" r="%s" fill="#fff6a8" opacity="0.55" filter="%s"/>'
          % (num(cx), num(cy), num(r + 6), d.blur(5)))
    d.add(round_button(d, cx, cy, r, style.HOTPINK, icons.play(cx, cy, r * 1.0)))
    return d


@image('YoutubeButton.png', 230, 200)
def video_button(w, h):
    # Shown at scale 0.5 (pulsing to 0.6): 230x200 gives a 115x100 tap area on screen.
    # Outlines are drawn twice as thick so they match the set once halved. A clapperboard, not a
    # play triangle: the triangle is the big Play button's, and this one leaves the game.
    d = Doc(w, h)
    k = 2.0
    ow = style.OUT * k
    x, y, tw, th = 16, 6, 198, 186
    cx, cy, s = x + tw * 0.47, y + th * 0.55, th * 0.62
    board, bar = icons.film(cx, cy, s)
    # The clapper bar dark with white stripes, the board white: read at a glance as a film.
    clapper = blob(d, [bar], Tone(LINK.outline, outline=style.hls_adjust(LINK.outline, lmul=0.7)), ow=ow * 0.8,
                   shadow=0.6, hi=0)
    clapper += paint(icons.film_stripes(cx, cy, s), '#ffffff')
    d.add(link_tile(d, x, y, tw, th, [board], ow, extra=clapper))
    return d


@image('Ad_Icon.png', 124, 134)
def ad_icon_frame(w, h):
    # The host draws a 100x100 icon ad centred 10 points above the frame's centre; the frame
    # rings it with a 12-point candy border and a little ribbon underneath.
    # It is a link out like the others: the same blue rounded square and corner badge (below the
    # hole, where the ad cannot cover it), and a star for its own face.
    d = Doc(w, h)
    cx = w / 2
    hole_cy = h / 2 - 10
    frame = [rrect(cx - 58, hole_cy - 58, 116, 116, 28)]
    d.add(blob(d, frame, LINK, depth=10, shadow_lift=4))
    # Stand-in face while no ad is loaded: a pale tile with a star, so it never looks broken.
    d.add('<rect x="%s" y="%s" width="100" height="100" rx="20" fill="#f4f9ff" stroke="%s" stroke-width="3"/>'
          % (num(cx - 50), num(hole_cy - 50), LINK.outline))
    from lib.svg import star
    d.add(blob(d, [star(cx, hole_cy, 32, 15)], style.YELLOW, ow=4, shadow=0.5, gloss_amount=0.8))
    d.add(link_badge(d, cx + 42, h - 17, 14, style.OUT * 0.8))
    return d
