"""Image sizes and drawings that the game's hit tests and layouts depend on.

Touches are tested against the bounding boxes of images, so a size here is a rule of play.
The positions below are where the game places these images (design points, y up).
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngread  # noqa: E402
from test_images import RES, images  # noqa: E402

SIZES = {n: (w, h) for n, w, h in images()}

HAND_POS = (374, 427)
SPOTS = [(467.16, 671), (497.39, 550), (495.34, 405), (400.16, 431), (308.05, 397), (342.85, 570), (241.53, 560)]
RED = [(327.5, 588), (250.74, 480), (522.98, 570), (310.1, 686), (385.83, 452), (467.71, 390)]
FOAM = [(238, 559), (250, 508), (266, 460), (317, 573), (372, 600), (436, 602), (479, 644), (479, 693),
        (512, 572), (538, 511), (527, 452), (511, 392), (455, 362), (398, 343), (325, 326), (300, 361),
        (269, 406), (307, 523), (369, 526), (438, 536), (347, 449), (422, 461), (472, 494), (459, 437),
        (400, 404), (384, 482), (349, 379), (321, 412), (549, 600), (326, 630)]
SOAP_FILM = (378.67, 463)
# Use tools: anchor point (under the finger) and the hit probe's offset from the finger.
USE_TOOLS = {1: ((1, 1), (-140, -190)), 2: ((0.6, 0), (-90, 140)), 3: ((0.5, 0), (0, 40)),
             4: ((0.5, 0), (0, 120)), 5: ((1, 1), (-140, -150))}
PROBE = 'Common_MoveImage.png'


def box(name, pos, sx=1.0, sy=None):
    w, h = SIZES[name]
    sy = sx if sy is None else sy
    return (pos[0] - w * sx / 2, pos[1] - h * sy / 2, pos[0] + w * sx / 2, pos[1] + h * sy / 2)


def contains(b, p):
    return b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3]


def intersects(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def alpha_near(png, x, y, r):
    """Highest alpha within r pixels of (x, y), image pixels with row 0 at the top."""
    best = 0
    for yy in range(max(0, int(y - r)), min(png.height, int(y + r) + 1)):
        for xx in range(max(0, int(x - r)), min(png.width, int(x + r) + 1)):
            best = max(best, png.alpha(xx, yy))
    return best


class HandCleaningPlacement(unittest.TestCase):
    def test_everything_put_on_the_hand_lands_on_skin(self):
        w, h = SIZES['V1_Hand1.png']
        points = ([('spot', p) for p in SPOTS] + [('red spot', p) for p in RED] +
                  [('foam', p) for p in FOAM] + [('soap film', SOAP_FILM)])
        for tone in range(1, 5):
            png = pngread.read(os.path.join(RES, 'V1_Hand%d.png' % tone))
            for what, (x, y) in points:
                with self.subTest(tone=tone, item=what, pos=(x, y)):
                    px = x - (HAND_POS[0] - w / 2)
                    py = (HAND_POS[1] + h / 2) - y
                    self.assertEqual(png.alpha(int(px), int(py)), 255)

    def test_shared_items_sit_inside_the_hand_image(self):
        # Soap, cream and foam sprites are shared by every position, so none may be so large
        # that it reaches past the hand's own box.
        hand_box = box('V1_Hand1.png', HAND_POS)
        for name, points in (('V1_HandSoap1.png', SPOTS), ('V1_HandPinkCream1.png', SPOTS),
                             ('V1_Cream1.png', RED), ('V1_Soapfoam.png', FOAM)):
            for p in points:
                with self.subTest(image=name, pos=p):
                    b = box(name, p)
                    self.assertTrue(contains(hand_box, b[:2]) and contains(hand_box, b[2:]))


class HitBoxes(unittest.TestCase):
    def test_soap_probe_forgives_a_small_miss(self):
        # The probe's box must contain the patch position; a child's aim is off by 30 or so.
        w, h = SIZES[PROBE]
        self.assertGreaterEqual(min(w, h), 60)

    def test_scrub_probe_reaches_foam_but_not_the_whole_hand(self):
        for p in FOAM:
            with self.subTest(foam=p):
                caught = [q for q in FOAM if contains(box(PROBE, p, 1.2), q)]
                self.assertGreaterEqual(len(caught), 1)
                self.assertLessEqual(len(caught), 4)

    def test_towel_wipes_several_foam_points_at_once(self):
        for p in FOAM:
            with self.subTest(foam=p):
                towel = box(PROBE, p, 2.3, 2.5)
                caught = [q for q in FOAM if intersects(towel, box('V1_Soapfoam.png', q))]
                self.assertGreaterEqual(len(caught), 4)

    def test_cream_nozzle_near_a_red_spot_hits_it(self):
        for i, p in enumerate(RED, 1):
            for dx, dy in ((25, 0), (-25, 0), (0, 25), (0, -25)):
                with self.subTest(spot=i, miss=(dx, dy)):
                    self.assertTrue(contains(box('V1_RedDirt%d.png' % i, p), (p[0] + dx, p[1] + dy)))

    def test_pink_cream_dab_near_a_spot_hits_it(self):
        for p in SPOTS:
            with self.subTest(spot=p):
                probe = box(PROBE, (p[0] + 40, p[1] + 30), 0.8)
                self.assertTrue(intersects(probe, box('V1_HandPinkCream1.png', p)))

    def test_each_use_tool_is_drawn_where_it_works(self):
        # The probe lands at the anchor plus the tool's offset: that point must lie inside the
        # use tool's image and on its drawing (nozzle, spout, bristles, towel).
        for k, ((ax, ay), (ox, oy)) in USE_TOOLS.items():
            name = 'V1_UseTool%d.png' % k
            with self.subTest(tool=name):
                w, h = SIZES[name]
                px, py = ax * w + ox, (1 - ay) * h - oy
                self.assertTrue(0 <= px <= w and 0 <= py <= h, (px, py))
                png = pngread.read(os.path.join(RES, name))
                self.assertGreater(alpha_near(png, px, py, 22), 128)

    def test_hint_hand_points_with_its_top_left_corner(self):
        png = pngread.read(os.path.join(RES, 'HandIndication.png'))
        self.assertGreater(alpha_near(png, 6, 6, 8), 128)

    def test_clock_dial_centre_is_where_the_hands_turn(self):
        w, h = SIZES['Common_Clock.png']
        self.assertEqual(w / 2, 66)
        png = pngread.read(os.path.join(RES, 'Common_Clock.png'))
        self.assertEqual(png.alpha(66, h - 74), 255)


class Layout(unittest.TestCase):
    def test_taps_are_at_least_100_points_on_screen(self):
        shown = {'YoutubeButton.png': 0.5}
        for name in ('MS_PlayButton.png', 'Setting_MoreButton.png', 'YoutubeButton.png', 'Setting_LevelButton.png',
                     'Setting_NextButton.png', 'more_AppsNew_Exit.png', 'Setting_DoneButton.png', 'CloseNew_Exit.png',
                     'YesNew_Exit.png', 'NoNew_Exit.png', 'More-GamesNew_Exit.png', 'Skintone_Skin1.png',
                     'LevelPlay1.png', 'V1_PanelTool1.png', 'V1_PanelTool2.png', 'V1_PanelTool3.png',
                     'V1_PanelTool4.png', 'V1_PanelTool5.png'):
            with self.subTest(image=name):
                w, h = SIZES[name]
                s = shown.get(name, 1.0)
                self.assertGreaterEqual(min(w, h) * s, 100)

    def test_boxes_that_must_not_share_a_tap(self):
        groups = {
            'skin swatches and Done': [('Skintone_Skin1.png', (284, 562)), ('Skintone_Skin2.png', (484, 562)),
                                       ('Skintone_Skin3.png', (284, 412)), ('Skintone_Skin4.png', (484, 412)),
                                       ('Setting_DoneButton.png', (624, 682))],
            'tool page 1': [('V1_PanelTool1.png', (145.33, 88)), ('V1_PanelTool2.png', (399.14, 135)),
                            ('V1_PanelTool3.png', (610.99, 91))],
            'tool page 2': [('V1_PanelTool4.png', (221.21, 79)), ('V1_PanelTool5.png', (520.05, 92))],
            'activity controls': [('Setting_LevelButton.png', (708, 964)), ('more_AppsNew_Exit.png', (708, 864)),
                                  ('Setting_NextButton.png', (708, 764)), ('Setting_MoreButton.png', (61.2, 964.51))],
        }
        for group, items in groups.items():
            for i, (a, pa) in enumerate(items):
                for b, pb in items[i + 1:]:
                    with self.subTest(group=group, a=a, b=b):
                        self.assertFalse(intersects(box(a, pa), box(b, pb)))

    def test_activity_cards_fit_every_list(self):
        w, h = SIZES['LevelPlay1.png']
        cw, ch = w * 0.9, h * 0.9
        self.assertLess(cw, 285)       # loading strip and exit popup, 285 apart
        self.assertLessEqual(ch, 250)  # in a 250-high strip
        self.assertLess(cw, 300)       # selection columns
        self.assertLess(ch, 305)       # selection rows
        self.assertLess(cw, 340)       # choice popup columns
        self.assertLess(ch, 264)       # choice popup rows

    def test_gauge_fill_sits_in_its_frame_upright_and_turned(self):
        fw, fh = SIZES['V3_ProgressPanel.png']
        dw, dh = SIZES['V3_ProgressData.png']
        self.assertLess(dw, fw)
        self.assertLess(dh, fh)
        # Loading screen: frame at (384, 395) and the fill's top-left corner at (586, 422), both
        # turned 90 degrees clockwise; the fill then spans x 586-dh..586, y 422-dw..422.
        self.assertAlmostEqual(586 - dh / 2, 384, delta=2)
        self.assertAlmostEqual(422 - dw / 2, 395, delta=2)

    def test_splash_car_hides_the_front_of_the_fill(self):
        fill_w = SIZES['Loading_progress-top.png'][0]
        car_w = SIZES['Loading_progres-car.png'][0]
        left = 385 - fill_w / 2
        for tick in (0, 50, 100):
            with self.subTest(tick=tick):
                front = left + fill_w * tick / 100
                car = 184 + 4.57 * tick
                self.assertLess(abs(car - front), car_w / 2)


if __name__ == '__main__':
    unittest.main()
