#!/usr/bin/env python3
"""Draws the mood bubble pictures under resources/Sprites/Moods/ (standard library only).

  Bubble.png       the white cloud the pictures sit in (tail at the bottom)
  Happy.png        a smiling face          Love.png      a heart
  Angry.png        a red, frowning face    Bored.png     a sleepy face, half-closed eyes
  Waiting.png      a clock                 Burger.png    a burger
  Fries.png        fries in their box      Drink.png     a cup with a straw
  Money.png        a banknote              Star.png      a star
  Exclamation.png  a red exclamation mark (a car kept waiting)
  Bag.png          a paper take-away bag (the drive-in's order)

128 x 128 pixels with transparent backgrounds, drawn with the helpers of make_currency_icons.py.
Run from anywhere:
  python3 tools/make_mood_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_common as gen  # noqa: E402
from gen_common import write_png  # noqa: E402
from make_currency_icons import hexc, in_polygon, mix, render, star  # noqa: E402

OUT = os.path.join("resources", "Sprites", "Moods")
SIZE = 128
OUTLINE = hexc("#3A2A20")


def seg_dist(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def arc_dist(x, y, cx, cy, r, a0, a1):
    """Distance to a circular arc from angle a0 to a1 (radians, counter-clockwise)."""
    ang = math.atan2(y - cy, x - cx)
    if a0 <= ang <= a1:
        return abs(math.hypot(x - cx, y - cy) - r)
    return min(math.hypot(x - cx - r * math.cos(a), y - cy - r * math.sin(a)) for a in (a0, a1))


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx = max(abs(x - cx) - (hw - r), 0.0)
    qy = max(abs(y - cy) - (hh - r), 0.0)
    return math.hypot(qx, qy) <= r and abs(x - cx) <= hw and abs(y - cy) <= hh


def face(base, shade_col, eyes, mouth, brows=None, extra=None):
    def f(x, y):
        d = math.hypot(x, y)
        if d > 0.45:
            return None
        if d > 0.415:
            return OUTLINE
        c = mix(shade_col, base, 0.55 + y * 0.9)
        if extra:
            e = extra(x, y)
            if e:
                return e
        for ex in (-0.14, 0.14):
            if eyes(x - ex, y):
                return OUTLINE
        if mouth(x, y) or (brows and brows(x, y)):
            return OUTLINE
        g = math.hypot(x + 0.16, y - 0.2)
        if g < 0.09:
            return mix(c, hexc("#FFFFFF"), (0.09 - g) / 0.09 * 0.5)
        return c
    return f


YELLOW, YELLOW_DARK = hexc("#FFD84A"), hexc("#F0A020")

happy = face(YELLOW, YELLOW_DARK,
             eyes=lambda x, y: (x / 0.045) ** 2 + ((y - 0.08) / 0.07) ** 2 <= 1,
             mouth=lambda x, y: arc_dist(x, y, 0, 0.02, 0.22, -math.pi * 0.85, -math.pi * 0.15) < 0.03)

angry = face(hexc("#FF6B4A"), hexc("#C8281E"),
             eyes=lambda x, y: (x / 0.045) ** 2 + ((y - 0.03) / 0.05) ** 2 <= 1,
             mouth=lambda x, y: arc_dist(x, y, 0, -0.26, 0.16, math.pi * 0.2, math.pi * 0.8) < 0.03,
             brows=lambda x, y: seg_dist(x, y, -0.25, 0.2, -0.06, 0.12) < 0.03 or seg_dist(x, y, 0.25, 0.2, 0.06, 0.12) < 0.03)

bored = face(hexc("#D9E3EC"), hexc("#93A6B8"),
             eyes=lambda x, y: abs(y - 0.05) < 0.022 and abs(x) < 0.07,
             mouth=lambda x, y: seg_dist(x, y, -0.1, -0.17, 0.1, -0.2) < 0.027,
             extra=lambda x, y: (hexc("#5B7FA6") if (0.06 < x < 0.24 and 0.18 < y < 0.31 and
                                                     (abs(y - 0.29) < 0.018 or abs(y - 0.2) < 0.018 or
                                                      abs((x - 0.06) - (y - 0.2) * 1.6) < 0.025)) else None))


def heart(x, y):
    # The classic implicit heart curve, scaled to the picture.
    sx, sy = x / 0.42, (y + 0.05) / 0.42
    v = (sx * sx + sy * sy - 0.5) ** 3 - sx * sx * sy ** 3 * 1.2
    if v > 0.0:
        return None
    inner = (sx * sx * 1.1 + sy * sy * 1.1 - 0.5) ** 3 - sx * sx * 1.1 * (sy * 1.05) ** 3 * 1.2
    if inner > 0.0:
        return hexc("#7A0F22")
    c = mix(hexc("#C8102E"), hexc("#FF5470"), 0.5 + y * 1.2)
    g = math.hypot(x + 0.15, y - 0.1)
    if g < 0.08:
        return mix(c, hexc("#FFFFFF"), (0.08 - g) / 0.08 * 0.7)
    return c


def clock(x, y):
    d = math.hypot(x, y)
    if d > 0.44:
        return None
    if d > 0.4:
        return OUTLINE
    if d > 0.35:
        return hexc("#3D8BEB")
    for k in range(12):
        a = k * math.pi / 6
        if seg_dist(x, y, 0.28 * math.cos(a), 0.28 * math.sin(a), 0.32 * math.cos(a), 0.32 * math.sin(a)) < 0.015:
            return OUTLINE
    if seg_dist(x, y, 0, 0, 0, 0.24) < 0.025 or seg_dist(x, y, 0, 0, 0.17, -0.05) < 0.03:
        return OUTLINE
    if d < 0.04:
        return hexc("#E04B3A")
    return mix(hexc("#E6EEF5"), hexc("#FFFFFF"), 0.5 + y)


def burger_pic(x, y):
    if (x / 0.4) ** 2 + ((y - 0.04) / 0.3) ** 2 <= 1 and y >= 0.04:
        if (x / 0.37) ** 2 + ((y - 0.04) / 0.27) ** 2 > 1:
            return OUTLINE
        for sx, sy in ((-0.15, 0.18), (0.02, 0.25), (0.17, 0.16), (-0.02, 0.12)):
            if ((x - sx) / 0.035) ** 2 + ((y - sy) / 0.02) ** 2 <= 1:
                return hexc("#FFF1C9")
        return mix(hexc("#D98A2B"), hexc("#F5B555"), 0.5 + y * 2)
    if -0.02 <= y < 0.04 and abs(x) < 0.42 + 0.04 * math.sin(x * 40):
        return hexc("#6CCB3A")
    if -0.07 <= y < -0.02 and abs(x) < 0.39 and y > -0.07 + 0.02 * (abs(math.sin(x * 18))):
        return hexc("#FFC93C")
    if -0.17 <= y < -0.07 and abs(x) < 0.4:
        return hexc("#6B3E26") if abs(x) < 0.38 and y > -0.155 else OUTLINE
    if -0.3 <= y < -0.17 and rounded_box(x, y, 0, -0.235, 0.38, 0.065, 0.06):
        return mix(hexc("#D98A2B"), hexc("#E8A04B"), 0.5)
    return None


def fries_pic(x, y):
    box = [(-0.26, 0.02), (0.26, 0.02), (0.2, -0.4), (-0.2, -0.4)]
    if in_polygon(x, y, box):
        if not in_polygon(x, y, [(-0.23, 0.0), (0.23, 0.0), (0.18, -0.37), (-0.18, -0.37)]):
            return OUTLINE
        if abs(x) < 0.08 and abs(y + 0.17) < 0.08 and math.hypot(x, y + 0.17) < 0.08:
            return hexc("#FFD23F")
        return mix(hexc("#C8281E"), hexc("#F0523E"), 0.5 + x)
    for k, (sx, top, tilt) in enumerate([(-0.18, 0.3, -0.12), (-0.08, 0.4, -0.04), (0.02, 0.35, 0.02),
                                         (0.11, 0.42, 0.06), (0.2, 0.28, 0.14)]):
        if seg_dist(x, y, sx, 0.0, sx + tilt, top) < 0.05:
            if seg_dist(x, y, sx, 0.0, sx + tilt, top) > 0.035:
                return OUTLINE
            return mix(hexc("#F2B33D"), hexc("#FFE27A"), 0.5 + (x - sx) * 8)
    return None


def drink_pic(x, y):
    cup = [(-0.22, 0.22), (0.22, 0.22), (0.16, -0.42), (-0.16, -0.42)]
    if seg_dist(x, y, 0.05, 0.2, 0.16, 0.44) < 0.035:
        return OUTLINE if seg_dist(x, y, 0.05, 0.2, 0.16, 0.44) > 0.022 else hexc("#FFD23F")
    if 0.22 <= y < 0.3 and abs(x) < 0.26:
        return OUTLINE if (y > 0.28 or abs(x) > 0.24 or y < 0.235) else hexc("#E04B3A")
    if in_polygon(x, y, cup):
        if not in_polygon(x, y, [(-0.195, 0.2), (0.195, 0.2), (0.138, -0.4), (-0.138, -0.4)]):
            return OUTLINE
        if -0.15 < y < 0.0:
            return hexc("#E04B3A")
        return mix(hexc("#DDE6EE"), hexc("#FFFFFF"), 0.5 - x * 2)
    return None


def money_pic(x, y):
    if not rounded_box(x, y, 0, 0, 0.44, 0.26, 0.05):
        return None
    if not rounded_box(x, y, 0, 0, 0.41, 0.23, 0.04):
        return hexc("#1E6B32")
    d = math.hypot(x, y)
    if d < 0.15:
        if d > 0.125:
            return hexc("#1E6B32")
        # An "S" of two arcs and a bar through them.
        if abs(x) < 0.012 and abs(y) < 0.12:
            return hexc("#1E6B32")
        if arc_dist(x, y, 0, 0.035, 0.05, -math.pi * 0.5, math.pi * 1.0) < 0.016 or \
                arc_dist(x, y, 0, -0.035, 0.05, -math.pi * 0.0 - math.pi, math.pi * 0.5) < 0.016:
            return hexc("#1E6B32")
        return hexc("#BFF2C9")
    for cx in (-0.32, 0.32):
        if math.hypot(x - cx, y) < 0.05:
            return hexc("#3FA95A")
    return mix(hexc("#4CBF6B"), hexc("#7BD88E"), 0.5 + y * 1.5)


STAR_BIG = star(5, 0.44, 0.19)
STAR_IN = star(5, 0.385, 0.165)


def star_pic(x, y):
    if not in_polygon(x, y + 0.03, STAR_BIG):
        return None
    if not in_polygon(x, y + 0.03, STAR_IN):
        return hexc("#8A5A00")
    return mix(hexc("#F5AE1C"), hexc("#FFE36E"), 0.5 + y * 1.3)


def exclamation(x, y):
    bar = seg_dist(x, y, 0, 0.34, 0, -0.08)
    dot = math.hypot(x, y + 0.3)
    if bar < 0.11 or dot < 0.1:
        if bar < 0.08 or dot < 0.07:
            return mix(hexc("#C8102E"), hexc("#FF4B4B"), 0.5 + y)
        return OUTLINE
    return None


def bag_pic(x, y):
    # A brown paper bag with a folded top and a red logo band.
    body = [(-0.3, -0.38), (0.3, -0.38), (0.26, 0.22), (-0.26, 0.22)]
    top = [(-0.26, 0.22), (0.26, 0.22), (0.22, 0.36), (-0.22, 0.36)]
    if in_polygon(x, y, top):
        inner = [(-0.235, 0.235), (0.235, 0.235), (0.2, 0.335), (-0.2, 0.335)]
        return mix(hexc("#B9824A"), hexc("#D9A56B"), 0.5) if in_polygon(x, y, inner) else OUTLINE
    if in_polygon(x, y, body):
        inner = [(-0.27, -0.35), (0.27, -0.35), (0.235, 0.2), (-0.235, 0.2)]
        if not in_polygon(x, y, inner):
            return OUTLINE
        if -0.1 <= y <= 0.02:
            return hexc("#E04B3A")
        return mix(hexc("#C58B4E"), hexc("#E2AE72"), 0.5 + y)
    return None


def bubble(x, y):
    # A cloud of overlapping circles with a tail pointing down, white with a soft outline.
    blobs = [(0, 0.06, 0.34), (-0.22, 0.0, 0.22), (0.22, 0.0, 0.22), (-0.12, 0.2, 0.22), (0.14, 0.2, 0.22),
             (0, -0.12, 0.24)]
    tail = [(-0.06, -0.3), (0.08, -0.3), (-0.12, -0.47)]
    inside = any(math.hypot(x - cx, y - cy) <= r for cx, cy, r in blobs) or in_polygon(x, y, tail)
    if not inside:
        return None
    core = any(math.hypot(x - cx, y - cy) <= r - 0.025 for cx, cy, r in blobs) or \
        in_polygon(x, y, [(-0.04, -0.28), (0.06, -0.28), (-0.1, -0.43)])
    if not core:
        return hexc("#5A6470")
    return mix(hexc("#E3EAF1"), hexc("#FFFFFF"), 0.6 + y)


PICTURES = {"Bubble": bubble, "Happy": happy, "Love": heart, "Angry": angry, "Bored": bored, "Waiting": clock,
            "Burger": burger_pic, "Fries": fries_pic, "Drink": drink_pic, "Money": money_pic, "Star": star_pic,
            "Exclamation": exclamation, "Bag": bag_pic}


def main():
    out = os.path.join(gen.out_root(__doc__), OUT)
    for name, shade in PICTURES.items():
        write_png(os.path.join(out, name + ".png"), SIZE, SIZE, render(SIZE, shade))
    print(len(PICTURES), "pictures")


if __name__ == "__main__":
    main()
