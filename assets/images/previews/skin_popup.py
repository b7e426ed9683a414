# An activity just built: the skin tone popup over the hand, a tone chosen, Done showing.
PLACEMENTS = [('V1_Bg.png', 384, 512), ('V1_Hand3.png', 374, 427), ('Common_Panel.png', 384, 89),
              ('CommonTransparent.png', 384, 512), ('Skintone_Popup.png', 384, 512),
              ('Skintone_Skin1.png', 284, 562), ('Skintone_Skin2.png', 484, 562),
              ('Skintone_Skin3.png', 284, 412), ('Skintone_Skin4.png', 484, 412),
              ('Setting_DoneButton.png', 624, 682), ('Common_Clock.png', 120, 200),
              ('Common_ClockPart1.png', 120 - 66 + 66, 200 - 86 + 73.5, {'anchor': (0, 0.5), 'rot': -60}),
              ('Common_ClockPart2.png', 120, 200 - 86 + 75.5, {'anchor': (0.5, 0.1), 'rot': 40})]
