# The exit popup over the activity list backdrop, with its strip of activities.
PLACEMENTS = [('LS_bg.png', 384, 512), ('PASN_Black_BgNewTag_.png', 384, 512), ('exit_popupNew_Exit.png', 384, 444),
              ('YesNew_Exit.png', 277, 326), ('NoNew_Exit.png', 374, 326), ('More-GamesNew_Exit.png', 471, 326)]
for k in range(3):
    PLACEMENTS.append(('LevelPlay%d.png' % (k + 5), 150 + 285 * k - 0, 120, {'scale': 0.9}))
