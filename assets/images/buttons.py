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


# More games: a grid of little app tiles, sky blue (never looks like a game control).
_button('Setting_MoreButton.png', style.SKY, icons.grid, icon_size=0.92)
_button('More-GamesNew_Exit.png', style.SKY, icons.grid, icon_size=0.92)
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
    # Outlines are drawn twice as thick so they match the set once halved.
    d = Doc(w, h)
    k = 2.0
    ow = style.OUT * k
    tv = style.CORAL
    body = [rrect(22, 30, 186, 140, 40)]
    d.add(blob(d, body, tv, ow=ow, depth=22, shadow_lift=8))
    screen = [rrect(44, 50, 142, 100, 26)]
    scr = Tone('#fff4f6', shade='#ffd3dc', outline=tv.outline, highlight='#ffffff')
    d.add(blob(d, screen, scr, ow=ow * 0.7, shadow=0, depth=14))
    d.add(blob(d, icons.play(115, 100, 72), style.HOTPINK, ow=ow * 0.8, shadow=0.6, shadow_lift=5))
    d.add(gloss(d, body, 1.0, box=(22, 30, 208, 170), width=12))
    return d


@image('Ad_Icon.png', 124, 134)
def ad_icon_frame(w, h):
    # The host draws a 100x100 icon ad centred 10 points above the frame's centre; the frame
    # rings it with a 12-point candy border and a little ribbon underneath.
    d = Doc(w, h)
    cx = w / 2
    hole_cy = h / 2 - 10
    frame = [rrect(cx - 58, hole_cy - 58, 116, 116, 26)]
    d.add(blob(d, frame, style.YELLOW, depth=10, shadow_lift=4))
    # Stand-in face while no ad is loaded: a pale tile with a star, so it never looks broken.
    d.add('<rect x="%s" y="%s" width="100" height="100" rx="18" fill="#fffaf0" stroke="%s" stroke-width="3"/>'
          % (num(cx - 50), num(hole_cy - 50), style.YELLOW.outline))
    from lib.svg import star
    d.add(blob(d, [star(cx, hole_cy, 30, 14)], style.PINK, ow=4, shadow=0.5, gloss_amount=0.8))
    rib = [rrect(cx - 40, h - 26, 80, 20, 10)]
    d.add(blob(d, rib, style.HOTPINK, ow=4, shadow=0.4, depth=5))
    for i in (-1, 0, 1):
        d.add('<circle cx="%s" cy="%s" r="3.5" fill="#ffffff"/>' % (num(cx + i * 16), num(h - 16)))
    return d
