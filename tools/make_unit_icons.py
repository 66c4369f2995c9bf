#!/usr/bin/env python3
"""Draws the upgrade window's pictures (standard library only):

  resources/Sprites/Units/<unit id>.png   one 128x128 icon per unit of the configuration
                                          collection (a counter's till, a table with chairs, a
                                          grill, a fryer, a cup, a toilet, a car at a window, a
                                          slide, a potted plant, a light bulb, balloons)
  resources/Sprites/UI/Upgrade/*.png      the window's rounded panel, the object buttons (default,
                                          active, locked), the level badge, the plus sign, the
                                          pointer, the purchase button (active, inactive), the
                                          progress bar's track and fill, and the close control

Run from anywhere:  python3 tools/make_unit_icons.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_common as gen  # noqa: E402
from gen_common import write_png  # noqa: E402
from make_currency_icons import hexc, in_polygon, mix, render  # noqa: E402

ROOT = os.path.join(gen.out_root(__doc__), "resources")
UNITS = os.path.join(ROOT, "Sprites", "Units")
UI = os.path.join(ROOT, "Sprites", "UI", "Upgrade")

OUTLINE = hexc("#3B2A20")


def rbox(x, y, cx, cy, w, h, r):
    """Signed distance to a rounded box (negative inside)."""
    qx = abs(x - cx) - (w / 2 - r)
    qy = abs(y - cy) - (h / 2 - r)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def layered(shapes):
    """shapes: list of (distance fn, colour), painted in order with a dark outline of 0.02."""
    def shade(x, y):
        out = None
        for dist, col in shapes:
            d = dist(x, y)
            if d < 0.0:
                out = col
            elif d < 0.022:
                out = OUTLINE
        return out
    return shade


def backdrop(col):
    return (lambda x, y: rbox(x, y, 0, 0, 0.96, 0.96, 0.2), hexc(col))


ICONS = {
    "counter_main": [backdrop("#FFE9B8"), (lambda x, y: rbox(x, y, 0, -0.18, 0.78, 0.3, 0.04), hexc("#E04B3A")),
                     (lambda x, y: rbox(x, y, 0, -0.02, 0.84, 0.06, 0.02), hexc("#FFFFFF")),
                     (lambda x, y: rbox(x, y, -0.1, 0.13, 0.3, 0.22, 0.03), hexc("#333940")),
                     (lambda x, y: rbox(x, y, -0.1, 0.16, 0.22, 0.1, 0.01), hexc("#6CCB7A"))],
    "counter_second": [backdrop("#D8F0FF"), (lambda x, y: rbox(x, y, 0, -0.18, 0.78, 0.3, 0.04), hexc("#4EA5D9")),
                       (lambda x, y: rbox(x, y, 0, -0.02, 0.84, 0.06, 0.02), hexc("#FFFFFF")),
                       (lambda x, y: rbox(x, y, 0.14, 0.13, 0.3, 0.22, 0.03), hexc("#333940")),
                       (lambda x, y: circle(x, y, -0.2, 0.18, 0.1), hexc("#FFD23F"))],
    "kitchen_grill": [backdrop("#FFD9C7"), (lambda x, y: rbox(x, y, 0, -0.12, 0.76, 0.42, 0.05), hexc("#2E3238")),
                      (lambda x, y: circle(x, y, -0.18, 0.04, 0.12), hexc("#FF6A3D")),
                      (lambda x, y: circle(x, y, 0.18, 0.04, 0.12), hexc("#FF6A3D")),
                      (lambda x, y: rbox(x, y, 0.0, 0.24, 0.36, 0.1, 0.05), hexc("#8C5A3C"))],
    "kitchen_fryer": [backdrop("#FFF3C4"), (lambda x, y: rbox(x, y, 0, -0.12, 0.6, 0.44, 0.05), hexc("#F2C14E")),
                      (lambda x, y: rbox(x, y, 0, 0.16, 0.5, 0.1, 0.02), hexc("#B8C2CC"))] +
                     [(lambda x, y, k=k: rbox(x, y, -0.15 + k * 0.1, 0.28, 0.05, 0.22, 0.02), hexc("#FFD23F")) for k in range(4)],
    "kitchen_drinks": [backdrop("#E3F7FF"),
                       (lambda x, y: 1.0 if not in_polygon(x, y, [(-0.2, 0.25), (0.2, 0.25), (0.14, -0.34), (-0.14, -0.34)]) else -1.0,
                        hexc("#D7263D")),
                       (lambda x, y: rbox(x, y, 0, 0.28, 0.5, 0.08, 0.03), hexc("#FFFFFF")),
                       (lambda x, y: rbox(x, y, 0.08, 0.38, 0.04, 0.22, 0.02), hexc("#5CE1E6"))],
    "bathroom": [backdrop("#D6F0FA"), (lambda x, y: rbox(x, y, 0.05, 0.18, 0.24, 0.3, 0.04), hexc("#FFFFFF")),
                 (lambda x, y: rbox(x, y, 0, -0.08, 0.5, 0.2, 0.1), hexc("#FFFFFF")),
                 (lambda x, y: rbox(x, y, 0.05, -0.26, 0.2, 0.18, 0.03), hexc("#FFFFFF"))],
    "drive_in": [backdrop("#E8E8F0"), (lambda x, y: rbox(x, y, 0, -0.08, 0.8, 0.24, 0.08), hexc("#E63946")),
                 (lambda x, y: rbox(x, y, -0.04, 0.08, 0.44, 0.2, 0.08), hexc("#BDE0FE")),
                 (lambda x, y: circle(x, y, -0.22, -0.22, 0.09), hexc("#222222")),
                 (lambda x, y: circle(x, y, 0.22, -0.22, 0.09), hexc("#222222"))],
    "playground": [backdrop("#DDF5C8"), (lambda x, y: rbox(x, y, -0.2, 0.0, 0.2, 0.6, 0.03), hexc("#3FA7D6")),
                   (lambda x, y: 1.0 if not in_polygon(x, y, [(-0.1, 0.22), (0.36, -0.3), (0.24, -0.34), (-0.1, 0.08)]) else -1.0,
                    hexc("#F25C54")),
                   (lambda x, y: rbox(x, y, -0.2, 0.32, 0.3, 0.08, 0.03), hexc("#F7B32B"))],
    "decoration_plants": [backdrop("#E6F8E0"), (lambda x, y: rbox(x, y, 0, -0.22, 0.34, 0.3, 0.05), hexc("#7A5233")),
                          (lambda x, y: circle(x, y, -0.12, 0.08, 0.16), hexc("#3E9B4F")),
                          (lambda x, y: circle(x, y, 0.12, 0.1, 0.16), hexc("#4CAF50")),
                          (lambda x, y: circle(x, y, 0.0, 0.24, 0.15), hexc("#7BD36B"))],
    "decoration_lights": [backdrop("#2B2D42"), (lambda x, y: circle(x, y, 0, 0.06, 0.24), hexc("#FFE9A8")),
                          (lambda x, y: rbox(x, y, 0, -0.25, 0.2, 0.14, 0.03), hexc("#B8C2CC"))],
    "room_party": [backdrop("#F7E8FF"), (lambda x, y: rbox(x, y, 0.0, -0.12, 0.02, 0.5, 0.0), OUTLINE),
                   (lambda x, y: circle(x, y, -0.16, 0.14, 0.15), hexc("#FF5A79")),
                   (lambda x, y: circle(x, y, 0.16, 0.18, 0.15), hexc("#4FC3F7")),
                   (lambda x, y: circle(x, y, 0.0, 0.28, 0.14), hexc("#FFD23F"))],
}


def seats(col):
    return [backdrop(col), (lambda x, y: rbox(x, y, 0, 0.0, 0.5, 0.1, 0.05), hexc("#EF5B5B")),
            (lambda x, y: rbox(x, y, 0, -0.18, 0.06, 0.3, 0.02), hexc("#7A5233")),
            (lambda x, y: rbox(x, y, -0.34, -0.12, 0.14, 0.3, 0.04), hexc("#FF8C42")),
            (lambda x, y: rbox(x, y, 0.34, -0.12, 0.14, 0.3, 0.04), hexc("#FF8C42"))]


ICONS["seats_window"] = seats("#D8F0FF")
ICONS["seats_terrace"] = seats("#FFE9B8")
ICONS["seats_patio"] = seats("#E6F8E0")


def rounded(w, h, r, fill, border=None, bw=0.0):
    """A rounded rectangle of w x h pixels (radius r) with an optional border of bw pixels."""
    def shade(x, y):
        px, py = x * max(w, h), y * max(w, h)
        d = rbox(px, py, 0, 0, w - 2, h - 2, r)
        if d > 0:
            return None
        if border and d > -bw:
            return hexc(border)
        return hexc(fill) if isinstance(fill, str) else fill(px, py)
    return shade


def crop(rows, w, h):
    """The centre w x h of a square render."""
    n = len(rows)
    top, left = (n - h) // 2, (n - w) // 2
    return [row[left:left + w] for row in rows[top:top + h]]


def sprite(name, w, h, shade, border=None):
    size = max(w, h)
    write_png(os.path.join(UI, name + ".png"), w, h, crop(render(size, shade), w, h))
    if border:
        with gen.create(os.path.join(UI, name + ".sprite.json")) as f:
            json.dump({"border": border}, f)
            f.write("\n")


def lock(x, y):
    if rbox(x, y, 0, -0.1, 0.36, 0.3, 0.04) < 0:
        return hexc("#8A8F99")
    if abs(circle(x, y, 0, 0.08, 0.12)) < 0.035 and y > 0.05:
        return hexc("#8A8F99")
    return None


def button(fill, border):
    base = rounded(150, 150, 28, fill, border, 7)
    return base


def main():
    os.makedirs(UNITS, exist_ok=True)
    os.makedirs(UI, exist_ok=True)
    for unit, shapes in ICONS.items():
        write_png(os.path.join(UNITS, unit + ".png"), 128, 128, render(128, layered(shapes)))
    sprite("panel", 96, 96, rounded(96, 96, 36, "#FFFFFF"), [40, 40, 40, 40])
    sprite("button_default", 150, 150, button("#FFF6E5", "#E0B77A"))
    sprite("button_active", 150, 150, button("#FFE27A", "#E85D3F"))
    locked = rounded(150, 150, 28, "#D5D8DE", "#A9AEB8", 7)
    sprite("button_locked", 150, 150, lambda x, y: (lock(x, y) if lock(x, y) and locked(x, y) else locked(x, y)))
    sprite("badge", 56, 56, lambda x, y: hexc("#FFFFFF") if circle(x, y, 0, 0, 0.42) < -0.07 and False else
           (hexc("#E85D3F") if circle(x, y, 0, 0, 0.46) < -0.06 else (hexc("#FFFFFF") if circle(x, y, 0, 0, 0.46) < 0 else None)))
    def plus(x, y):
        if circle(x, y, 0, 0, 0.46) > 0:
            return None
        if (abs(x) < 0.08 and abs(y) < 0.28) or (abs(y) < 0.08 and abs(x) < 0.28):
            return hexc("#FFFFFF")
        return hexc("#3FB950") if circle(x, y, 0, 0, 0.46) < -0.05 else hexc("#FFFFFF")
    sprite("plus", 52, 52, plus)
    sprite("pointer", 40, 40, lambda x, y: hexc("#E85D3F") if in_polygon(x, y, [(-0.45, 0.2), (0.45, 0.2), (0, -0.3)]) else None)
    sprite("buy_active", 96, 96, rounded(96, 96, 30, "#3FB950", "#1E7A34", 6), [40, 40, 40, 40])
    sprite("buy_inactive", 96, 96, rounded(96, 96, 30, "#B8BDC6", "#8A8F99", 6), [40, 40, 40, 40])
    sprite("bar_track", 48, 48, rounded(48, 48, 18, "#E9DDCB"), [20, 20, 20, 20])
    sprite("bar_fill", 48, 48, rounded(48, 48, 18, "#FFB000"), [20, 20, 20, 20])
    def close(x, y):
        d = circle(x, y, 0, 0, 0.46)
        if d > 0:
            return None
        if abs(abs(x) - abs(y)) < 0.07 and abs(x) < 0.22:
            return hexc("#FFFFFF")
        return hexc("#E04B3A") if d < -0.05 else hexc("#FFFFFF")
    sprite("close", 80, 80, close)
    print(len(ICONS), "unit icons and the upgrade window's sprites")


if __name__ == "__main__":
    main()
