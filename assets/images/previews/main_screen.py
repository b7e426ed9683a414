# The title screen as built, with the icon-ad frame shown.
PLACEMENTS = [('MS_Bg.png', 384, 512), ('MS_Girl.png', 299, 425), ('MS_PlayButton.png', 628, 552),
              ('MS_Title.png', 380, 917), ('MS_Table.png', 384, 222), ('Setting_MoreButton.png', 60, 964),
              ('Ad_Icon.png', 686, 86), ('YoutubeButton.png', 100, 68, {'scale': 0.5})]
