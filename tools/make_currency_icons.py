#!/usr/bin/env python3
"""Draws the currency read-out pictures under resources/Sprites/UI/ (standard library only).

  coin.png           the soft currency: a gold coin with a rim, a ring and a star
  gem.png            the hard currency: a faceted pink gem
  counter_panel.png  the rounded panel behind a read-out (white, tinted by the Image colour),
                     nine-sliced by counter_panel.sprite.json

Shapes are evaluated with 4x4 supersampling for smooth edges. Run from anywhere:
  python3 tools/make_currency_icons.py
"""
import json
import math
import os

import gen_common as gen
from gen_common import write_png

OUT = os.path.join("resources", "Sprites", "UI")
SS = 4  # samples per pixel along each axis


def render(size, shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 or None, x and y in -0.5..0.5 with y up."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / size - 0.5
                    y = 0.5 - (py + (sy + 0.5) / SS) / size
                    c = shade(x, y)
                    if c is None:
                        continue
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a <= 0.0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(min(1.0, v / acc[3]) * 255)) for v in acc[:3]) + (int(round(a * 255)),))
        rows.append(row)
    return rows


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def mix(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star(points, r_out, r_in, rot=math.pi / 2):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        ang = rot + k * math.pi / points
        pts.append((r * math.cos(ang), r * math.sin(ang)))
    return pts


STAR = star(5, 0.20, 0.085)


def coin(x, y):
    d = math.hypot(x, y)
    if d > 0.49:
        return None
    outline = hexc("#6B3C00")
    if d > 0.455:
        return outline
    rim_dark, rim_light = hexc("#C97A0A"), hexc("#FFD35A")
    if d > 0.39:
        # The rim: lit from the upper left.
        return mix(rim_dark, rim_light, 0.5 + (y - x) * 0.9)
    face_top, face_bottom = hexc("#FFE36E"), hexc("#F5AE1C")
    face = mix(face_bottom, face_top, 0.5 + y * 1.4)
    if 0.335 < d < 0.36:
        return mix(face, hexc("#D88A0C"), 0.8)  # the engraved ring
    if in_polygon(x, y - 0.01, STAR):
        return mix(hexc("#E0900E"), hexc("#C8740A"), 0.5 - y * 2)
    if in_polygon(x + 0.012, y + 0.018, STAR):
        return mix(face, hexc("#FFF6C8"), 0.7)  # the star's lit lower edge
    # A soft gloss on the upper left of the face.
    g = math.hypot(x + 0.13, y - 0.15)
    if g < 0.12:
        return mix(face, hexc("#FFFBE6"), (0.12 - g) / 0.12 * 0.55)
    return face


GEM_OUTLINE = [(-0.44, 0.13), (-0.24, 0.38), (0.24, 0.38), (0.44, 0.13), (0.0, -0.44)]
GEM_FACETS = [
    # (polygon, colour): the table and crown on top, the pavilion below.
    ([(-0.13, 0.33), (0.13, 0.33), (0.22, 0.15), (-0.22, 0.15)], "#FFC7EE"),
    ([(-0.24, 0.38), (-0.13, 0.33), (-0.22, 0.15), (-0.44, 0.13)], "#FF8AD8"),
    ([(0.24, 0.38), (0.13, 0.33), (0.22, 0.15), (0.44, 0.13)], "#E24FB8"),
    ([(-0.24, 0.38), (0.24, 0.38), (0.13, 0.33), (-0.13, 0.33)], "#FFE1F5"),
    ([(-0.44, 0.13), (-0.22, 0.15), (0.0, -0.44)], "#F05CC6"),
    ([(-0.22, 0.15), (0.22, 0.15), (0.0, -0.44)], "#FF78D2"),
    ([(0.22, 0.15), (0.44, 0.13), (0.0, -0.44)], "#B8318F"),
]


def inset(pts, k):
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    return [(cx + (px - cx) * k, cy + (py - cy) * k) for px, py in pts]


GEM_INNER = inset(GEM_OUTLINE, 0.9)


def gem(x, y):
    if not in_polygon(x, y, GEM_OUTLINE):
        return None
    if not in_polygon(x, y, GEM_INNER):
        return hexc("#5A0F45")
    for poly, colour in GEM_FACETS:
        if in_polygon(x, y, poly):
            c = hexc(colour)
            # A sparkle on the upper left facet.
            s = abs(x + 0.26) * 6 + abs(y - 0.25) * 6
            if s < 0.35:
                return mix(c, hexc("#FFFFFF"), 1 - s / 0.35)
            return c
    return hexc("#D23FA8")  # the thin seams between facets


PANEL = 112
PANEL_RADIUS = 48 / PANEL


def panel(x, y):
    # A rounded square, white: the Image colour tints it.
    half = 0.5 - 1.0 / PANEL
    qx = max(abs(x) - (half - PANEL_RADIUS), 0.0)
    qy = max(abs(y) - (half - PANEL_RADIUS), 0.0)
    if math.hypot(qx, qy) > PANEL_RADIUS:
        return None
    return (1.0, 1.0, 1.0, 1.0)


def main():
    out = os.path.join(gen.out_root(__doc__), OUT)
    write_png(os.path.join(out, "coin.png"), 128, 128, render(128, coin))
    write_png(os.path.join(out, "gem.png"), 128, 128, render(128, gem))
    write_png(os.path.join(out, "counter_panel.png"), PANEL, PANEL, render(PANEL, panel))
    with gen.create(os.path.join(out, "counter_panel.sprite.json")) as f:
        json.dump({"border": [50, 50, 50, 50]}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
