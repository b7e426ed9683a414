# The selection screen scrolled to its top: rows 1 and 2 of the list show below y 542.
PLACEMENTS = [('bg_LevelNew-_Mirel.png', 384, 512), ('bg_LevelNew_Popup_Mirel.png', 384, 352, {'scale': 1.1}),
              ('scroll_Level_New.png', 714, 252), ('btn_Level_New.png', 715, 406)]
for n, (x, y) in enumerate([(233, 1248), (533, 1248), (233, 943), (533, 943)], 1):
    sy = y - 855.5
    PLACEMENTS.append(('LevelPlay%d.png' % n, x, sy, {'scale': 0.9}))
    PLACEMENTS.append(('NewTag_%d.png' % (1 + n % 3), x - 126 + 53 * 0.9, sy - 118.8 + 200 * 0.9, {'scale': 0.9}))
