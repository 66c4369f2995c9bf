#!/usr/bin/env python3
"""Draws the small pictures of the game screen's guidance and controls under
resources/Sprites/UI/Hud/ (standard library only; shares the drawing helpers of
make_currency_icons.py).

  sound_on.png    the mute button while sound plays: a white speaker with two waves
  sound_off.png   the same speaker crossed out
  hand.png        the first-purchase hint: a white pointing hand with a dark outline
  affordable.png  the "you can afford this" mark: a green disc with a white up arrow
  coin_spark.png  one coin of the purchase burst

Run from anywhere:
  python3 tools/make_hud_icons.py [--out DIR]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_common as gen  # noqa: E402
from gen_common import write_png  # noqa: E402
from make_currency_icons import coin, hexc, in_polygon, render  # noqa: E402

OUT = os.path.join("resources", "Sprites", "UI", "Hud")

WHITE = hexc("#FFFFFF")
DARK = hexc("#2B2F3A")
RED = hexc("#E5484D")
GREEN = hexc("#2FBF5B")
GREEN_DARK = hexc("#1C7A39")


def seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + dx * t), y - (ay + dy * t))


SPEAKER = [(-0.34, 0.10), (-0.20, 0.10), (-0.02, 0.27), (-0.02, -0.27), (-0.20, -0.10), (-0.34, -0.10)]


def speaker(x, y, waves):
    if in_polygon(x, y, SPEAKER):
        return WHITE
    if waves:
        r = math.hypot(x + 0.02, y)
        ang = math.atan2(y, x + 0.02)
        if abs(ang) < 0.85:
            for radius in (0.16, 0.29):
                if abs(r - radius) < 0.035:
                    return WHITE
    return None


def sound_on(x, y):
    return speaker(x, y, True)


def sound_off(x, y):
    if seg_dist(x, y, 0.08, 0.16, 0.34, -0.16) < 0.04 or seg_dist(x, y, 0.08, -0.16, 0.34, 0.16) < 0.04:
        return RED
    return speaker(x, y, False)


def hand_shape(x, y, grow):
    """A hand pointing up: a raised index finger over a rounded fist."""
    # index finger
    if seg_dist(x, y, -0.06, 0.38, -0.06, -0.02) < 0.075 + grow:
        return True
    # fist: a rounded box with three folded fingers
    fx, fy, fw, fh, fr = 0.05, -0.17, 0.22, 0.17, 0.09
    qx, qy = max(abs(x - fx) - (fw - fr), 0.0), max(abs(y - fy) - (fh - fr), 0.0)
    if math.hypot(qx, qy) < fr + grow:
        return True
    # thumb along the left
    if seg_dist(x, y, -0.16, -0.05, -0.24, 0.08) < 0.06 + grow:
        return True
    return False


def hand(x, y):
    if hand_shape(x, y, 0.0):
        # knuckle lines
        for ky in (-0.08, -0.17):
            if 0.01 < x < 0.25 and abs(y - ky) < 0.010:
                return DARK
        return WHITE
    if hand_shape(x, y, 0.035):
        return DARK
    return None


def affordable(x, y):
    r = math.hypot(x, y)
    if r > 0.47:
        return None
    if r > 0.41:
        return GREEN_DARK
    arrow = [(0.0, 0.29), (0.22, 0.04), (0.09, 0.04), (0.09, -0.27), (-0.09, -0.27), (-0.09, 0.04), (-0.22, 0.04)]
    if in_polygon(x, y, arrow):
        return WHITE
    return GREEN


def main():
    out = os.path.join(gen.out_root(__doc__), OUT)
    for name, size, shade in (("sound_on", 96, sound_on), ("sound_off", 96, sound_off), ("hand", 128, hand),
                              ("affordable", 96, affordable), ("coin_spark", 48, coin)):
        write_png(os.path.join(out, name + ".png"), size, size, render(size, shade))


if __name__ == "__main__":
    main()
