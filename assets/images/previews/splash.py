# The splash once its logo has landed, the bar half full.
PLACEMENTS = [('loading-screen-bg.png', 384, 512), ('Loading_mark1.png', 315, 840), ('Loading_mark2.png', 418, 835),
              ('Loading_mark3.png', 371, 700), ('Loading_mark4.png', 382, 576),
              ('Loading_progress-back.png', 385, 445), ('Loading_progress-top.png', 385, 445, {'scale': (0.5, 1.0), 'anchor': (0.5, 0.5)}),
              ('Loading_progres-car.png', 184 + 4.57 * 50, 454)]
