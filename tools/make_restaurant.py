#!/usr/bin/env python3
"""Writes resources/Restaurant/Restaurant.json: the restaurant built from primitive meshes.

World layout (metres, +X east, +Z north, +Y up): the street runs east-west along the south,
the sidewalk and the entrance face it, the dining room fills the front of the building, the
counter with its queue line crosses the middle, the kitchen and the bathroom are at the back,
the drive-in lane loops around the east and north sides with its window on the east wall, and
the playground lies to the west. Run it again after editing; the JSON is the shipped file."""
import json, math, os

import gen_common as gen

OUT = os.path.join("resources", "Restaurant", "Restaurant.json")

def mat(name):
    return "Materials/" + name

def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), components=None, children=None, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    t = {}
    if any(pos): t["position"] = [round(v, 3) for v in pos]
    if any(rot): t["rotation"] = [round(v, 3) for v in rot]
    if tuple(scale) != (1, 1, 1): t["scale"] = [round(v, 3) for v in scale]
    if t: o["transform"] = t
    o["components"] = components or []
    if children: o["children"] = children
    return o

def mesh(name, prim, m, pos, size, rot=(0, 0, 0), shadows=True, tag=None):
    comps = [{"type": "Engine.MeshFilter", "primitive": prim},
             {"type": "Engine.MeshRenderer", "material": mat(m)}]
    if not shadows:
        comps[1]["castShadows"] = False
    return obj(name, pos, rot, size, comps, tag=tag)

def box(name, m, pos, size, rot=(0, 0, 0), shadows=True):
    return mesh(name, "Cube", m, pos, size, rot, shadows)

def cyl(name, m, pos, diameter, height, shadows=True):
    # The built-in cylinder is 2 m tall: scale y is half the height; pos is the base centre.
    return mesh(name, "Cylinder", m, (pos[0], pos[1] + height / 2, pos[2]), (diameter, height / 2, diameter), shadows=shadows)

def sphere(name, m, pos, d, squash=1.0):
    return mesh(name, "Sphere", m, pos, (d, d * squash, d))

def group(name, children, pos=(0, 0, 0), rot=(0, 0, 0), tag=None, components=None):
    return obj(name, pos, rot, (1, 1, 1), components, children, tag)

def text(name, txt, pos, size, color="#FFFFFF", rot=(0, 0, 0), bold=True):
    return obj(name, pos, rot, components=[{"type": "Engine.TextMesh", "text": txt, "characterSize": size, "color": color,
                                            "font": "Fonts/DejaVuSans-Bold" if bold else "Fonts/DejaVuSans"}])

def sound(name, clip, pos, volume=1.0, loop=True, group="Ambience", **extra):
    """A PlacedSound: a loop heard around its place, or a one-shot repeated now and then."""
    c = {"type": "Engine.PlacedSound", "clip": "Audio/" + clip, "group": group, "volume": volume, "loop": loop}
    c.update(extra)
    return obj(name, pos, components=[c])

def marker(name, pos, rot=(0, 0, 0), tag=None):
    """An empty placement the simulation uses (a place, a point, an area centre)."""
    return obj(name, pos, rot, tag=tag)


# ---- upgradable objects ----------------------------------------------------------------------
# Each unit of resources/UnitConfigCollection.json stands in the scene as an object with a tap
# detector (a box collider), a camera focuser, an upgradable view and a mediator; its looks are
# skins (child groups) shown for ranges of levels. References inside the template use local ids.

_next_id = [1000]

def new_id():
    _next_id[0] += 1
    return _next_id[0]

def idof(o):
    if "id" not in o:
        o["id"] = new_id()
    return o["id"]

def renderers_in(o):
    """Ids of every object with a MeshRenderer in o's tree."""
    out = []
    if any(c.get("type") in ("Engine.MeshRenderer", "Engine.TextMesh") for c in o.get("components", [])):
        out.append(idof(o))
    for c in o.get("children", []):
        out += renderers_in(c)
    return out

def skin(name, lo, hi, parts, extra_renderers=()):
    """A look of levels lo..hi: its parts grow in when it appears and shrink away when it goes.
    The "not built yet" looks (plot outlines, signs) are left out of the navigation mesh."""
    g = group(name, parts)
    refs = [{"Renderer": r} for r in renderers_in(g)] + [{"Renderer": r} for r in extra_renderers]
    g["components"] = [{"type": "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.UpgradableSkin", "Renderers": refs},
                       {"type": "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Animation.SkinAnimation"},
                       {"type": "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Selection.SkinSelector"}]
    if name == "NotBuilt" or name.startswith("Pennant"):
        g["components"].append({"type": "Engine.NavMeshModifier", "ignoreFromBuild": True})
    return (g, lo, hi)

def for_sale(w, d, sign_at=(0, 0, 0), label="FOR SALE"):
    """The look of a plot not built yet: a yellow outline of w x d metres and a sign."""
    t = 0.18
    parts = [box("PlotN", "PlotLine", (0, 0.08, d / 2), (w, 0.06, t), shadows=False),
             box("PlotS", "PlotLine", (0, 0.08, -d / 2), (w, 0.06, t), shadows=False),
             box("PlotE", "PlotLine", (w / 2, 0.08, 0), (t, 0.06, d), shadows=False),
             box("PlotW", "PlotLine", (-w / 2, 0.08, 0), (t, 0.06, d), shadows=False)]
    sx, sy, sz = sign_at
    parts.append(group("ForSaleSign", [box("Post", "WoodDark", (0, 0.75, 0.1), (0.14, 1.5, 0.14)),
                                       box("Board", "ForSaleBoard", (0, 1.55, 0), (max(2.2, 0.34 * len(label) + 0.6), 1.0, 0.1)),
                                       text("Label", label, (0, 1.55, -0.07), 0.4 if len(label) <= 8 else 0.48, "#E04B3A")],
                       pos=(sx, sy, sz), rot=(30, 0, 0)))
    return parts

# The rig's view centre lies (-3, 0, +2.7) from it, so this offset puts the object itself where the
# camera frames a focus (the middle of the part of the screen the upgrade window leaves free).
FOCUS_OFFSET = (3.0, 0.0, -2.7)

PENNANT_COLOURS = ["Neon", "Gold", "NeonBlue", "TableGreen", "SlideBlue", "Flower"]

def level_pennants(max_level, collider, skins):
    """Every level shows: a level that brings no look of its own hangs a pennant over the unit's
    front edge (out of reach, left out of the navigation mesh), one more for each such level."""
    starts = {lo for _, lo, _ in skins}
    bare = [level for level in range(2, max_level + 1) if level not in starts]
    cw, _, cd = collider
    out = []
    for k, level in enumerate(bare):
        x = -cw / 2 + 0.4 + (cw - 0.8) * (k + 0.5) / len(bare)
        out.append(skin("Pennant%d" % level, level, max_level, [
            box("Flag", PENNANT_COLOURS[k % len(PENNANT_COLOURS)], (x, 2.6, -cd / 2), (0.5, 0.5, 0.04), rot=(0, 0, 45), shadows=False)]))
    return out

def unit(unit_id, max_level, name, pos, collider, skins, zoom=26.0, children=()):
    """The upgradable object of a unit at world position pos (its group's parent sits at the origin)."""
    click, focus, view, med = new_id(), new_id(), new_id(), new_id()
    skins = list(skins) + level_pennants(max_level, collider, skins)
    skin_objs = [g for g, _, _ in skins]
    refs = [{"MinLevel": lo, "MaxLevel": hi, "Skin": idof(g)} for g, lo, hi in skins]
    cw, ch, cd = collider
    comps = [{"type": "Upgrades.ClickableObject", "id": click},
             {"type": "Engine.BoxCollider", "size": [cw, ch * 2, cd]},
             {"type": "Tramwick.Upgrades.CameraFocuser", "id": focus, "_cameraFocusOffset": list(FOCUS_OFFSET),
              "_zoomValue": zoom},
             {"type": "ZarvoApp.Balance.UpgradableView.Impl.Default.UpgradableView", "id": view, "MaxLevel": max_level,
              "Skins": refs, "SelectionProfile": "Materials/Selection/UpgradableSelection"},
             {"type": "Upgrades.UpgradableMediator", "id": med, "_unitId": unit_id, "_clickableObject": click,
              "_cameraFocuser": focus}]
    o = obj(name, pos, components=comps, children=skin_objs + list(children))
    o["_mediator"] = med
    return o

def area(title, name, pos, size, units):
    """An upgrade area: a tap on its floor (or on one of its objects) opens its window."""
    click = new_id()
    return obj(name, pos, components=[
        {"type": "Upgrades.ClickableObject", "id": click},
        {"type": "Engine.BoxCollider", "size": [size[0], 0.2, size[1]]},
        {"type": "Upgrades.UnitUpgradeArea", "_name": title, "_upgradables": [u["_mediator"] for u in units]}])

def strip_private(o):
    o.pop("_mediator", None)
    for c in o.get("children", []):
        strip_private(c)

# ---- ground and street ---------------------------------------------------------------------

# The ground reaches far enough that the camera, anywhere its bounds (resources/Camera/CameraRig.json)
# let it go and zoomed all the way out, sees grass and street to the edges of a landscape or a
# portrait screen (tests/src/ZarvoApp.TopDownCamera/CameraBoundsOverTheRestaurantTest.cpp).
GROUND_W = 240.0
GROUND_Z0, GROUND_Z1 = -60.0, 80.0

def ground():
    parts = [box("Grass", "Grass", (0, -0.05, (GROUND_Z0 + GROUND_Z1) / 2), (GROUND_W, 0.1, GROUND_Z1 - GROUND_Z0), shadows=False)]
    parts.append(box("Street", "Asphalt", (0, 0.0, -12), (GROUND_W, 0.06, 7), shadows=False))
    for i in range(-30, 31):
        parts.append(box("LaneMark%d" % (i + 30), "LaneMark", (i * 4.0, 0.04, -12), (2.0, 0.02, 0.25), shadows=False))
    parts.append(box("Curb", "Curb", (0, 0.06, -8.35), (GROUND_W, 0.16, 0.3), shadows=False))
    parts.append(box("Sidewalk", "Sidewalk", (0, 0.04, -6.6), (GROUND_W, 0.1, 3.2), shadows=False))
    parts.append(box("EntrancePath", "Sidewalk", (-1, 0.045, -5.2), (4, 0.1, 1.2), shadows=False))
    return group("Ground", parts)

# ---- the building --------------------------------------------------------------------------

X0, X1, Z0, Z1 = -12.0, 12.0, -4.5, 15.0   # outer walls
WALL_H, WALL_T = 1.3, 0.35

def walls():
    w = []
    # front wall with the entrance gap x in [-3, 1]
    w.append(box("WallFrontLeft", "Wall", ((X0 - 3) / 2, WALL_H / 2, Z0), (-3 - X0, WALL_H, WALL_T)))
    w.append(box("WallFrontRight", "Wall", ((1 + X1) / 2, WALL_H / 2, Z0), (X1 - 1, WALL_H, WALL_T)))
    w.append(box("WallBack", "Wall", (0, WALL_H / 2, Z1), (X1 - X0 + WALL_T, WALL_H, WALL_T)))
    w.append(box("WallWest", "Wall", (X0, WALL_H / 2, (Z0 + Z1) / 2), (WALL_T, WALL_H, Z1 - Z0)))
    # east wall with the drive-in window opening z in [9.2, 11.2]
    w.append(box("WallEastFront", "Wall", (X1, WALL_H / 2, (Z0 + 9.2) / 2), (WALL_T, WALL_H, 9.2 - Z0)))
    w.append(box("WallEastBack", "Wall", (X1, WALL_H / 2, (11.2 + Z1) / 2), (WALL_T, WALL_H, Z1 - 11.2)))
    # a red trim along the top of the outer walls
    w.append(box("TrimFrontLeft", "WallTrim", ((X0 - 3) / 2, WALL_H + 0.08, Z0), (-3 - X0 + 0.1, 0.16, WALL_T + 0.1)))
    w.append(box("TrimFrontRight", "WallTrim", ((1 + X1) / 2, WALL_H + 0.08, Z0), (X1 - 1 + 0.1, 0.16, WALL_T + 0.1)))
    w.append(box("TrimWest", "WallTrim", (X0, WALL_H + 0.08, (Z0 + Z1) / 2), (WALL_T + 0.1, 0.16, Z1 - Z0)))
    w.append(box("TrimBack", "WallTrim", (0, WALL_H + 0.08, Z1), (X1 - X0 + 0.4, 0.16, WALL_T + 0.1)))
    # inner walls: kitchen | bathroom at x = 4.5 from z 8.6 to the back, bathroom front wall
    w.append(box("WallBathroomSide", "Wall", (4.5, WALL_H / 2, 11.8), (0.25, WALL_H, 6.4)))
    w.append(box("WallBathroomFrontA", "BathroomWall", (6.0, WALL_H / 2, 8.6), (3.0, WALL_H, 0.25)))
    w.append(box("WallBathroomFrontB", "BathroomWall", (10.6, WALL_H / 2, 8.6), (2.8, WALL_H, 0.25)))
    # entrance arch and sign
    w.append(box("EntrancePostL", "WallTrim", (-3.1, 1.3, Z0), (0.4, 2.6, 0.5)))
    w.append(box("EntrancePostR", "WallTrim", (1.1, 1.3, Z0), (0.4, 2.6, 0.5)))
    w.append(box("EntranceBeam", "Sign", (-1.0, 2.75, Z0), (4.8, 0.5, 0.6)))
    # The name on the arch's face, no wider than the arch and no higher than its beam: seen from
    # the camera it covers the entrance aisle only, never the front tables or the plants' sign.
    w.append(group("EntranceSign", [box("Board", "SignText", (0, 0, 0.1), (4.8, 1.1, 0.12)),
                                     text("Label", "SNACKORA", (0, 0, -0.01), 0.8)], pos=(-1.0, 3.0, Z0 - 0.55), rot=(45, 0, 0)))
    return group("Walls", w)

def floors():
    f = [box("DiningFloor", "FloorWarm", (0, 0.06, (Z0 + 8.6) / 2), (X1 - X0, 0.06, 8.6 - Z0), shadows=False)]
    # a checker of warmer tiles in the dining room
    for ix in range(12):
        for iz in range(6):
            if (ix + iz) % 2 == 0:
                f.append(box("Tile_%d_%d" % (ix, iz), "FloorTile", (X0 + 1 + ix * 2, 0.095, Z0 + 1.1 + iz * 2.17),
                             (2.0, 0.01, 2.17), shadows=False))
    f.append(box("KitchenFloor", "KitchenFloor", ((X0 + 4.5) / 2, 0.065, (8.6 + Z1) / 2), (4.5 - X0, 0.06, Z1 - 8.6), shadows=False))
    f.append(box("BathroomFloor", "BathroomFloor", ((4.5 + X1) / 2, 0.065, (8.6 + Z1) / 2), (X1 - 4.5, 0.06, Z1 - 8.6), shadows=False))
    return group("Floors", f)

TABLE_MATS = ["TableRed", "TableYellow", "TableBlue", "TableGreen"]
ROWS = [("SeatsWindow", "seats_window", 10, -2.2, 1), ("SeatsTerrace", "seats_terrace", 10, 0.9, 0),
        ("SeatsPatio", "seats_patio", 10, 4.0, 0)]
TABLE_XS = [-10.0, 2.4, 6.0, 9.6]

def dining():
    """The dining room: three rows of four tables, each row a seat group of its own. The seats
    (tag "Seat", "Seat<table>_<side>" with a "Destination") stay where they are whatever the level;
    a row's look shows its stools only once it is bought."""
    seats, rows = [], []
    n = 0
    for r, (gname, uid, maxl, z, initial) in enumerate(ROWS):
        tables, flowers, lamps, stools = [], [], [], []
        for col, x in enumerate(TABLE_XS):
            t = n
            n += 1
            m = TABLE_MATS[(r + col) % 4]
            # table parts relative to the row's centre (x = 0 at the room's centre line)
            tables.append(group("Table%d" % t, [cyl("Leg", "WoodDark", (0, 0.1, 0), 0.25, 0.7),
                                                cyl("Top", m, (0, 0.8, 0), 1.6, 0.12)], pos=(x, 0, 0)))
            flowers.append(group("Dressing%d" % t, [cyl("Cloth", "Tablecloth", (0, 0.92, 0), 1.75, 0.03),
                                                    cyl("Vase", "Vase", (0, 0.95, 0), 0.22, 0.3),
                                                    sphere("Bloom", "Flower", (0, 1.35, 0), 0.32)], pos=(x, 0, 0)))
            lamps.append(group("Lamp%d" % t, [cyl("Cord", "Cable", (0, 1.9, 0), 0.05, 1.2),
                                              cyl("Shade", "LampShade", (0, 1.75, 0), 0.8, 0.25),
                                              sphere("Bulb", "LampGlow", (0, 1.72, 0), 0.35)], pos=(x, 0, 0)))
            for s, (dx, yaw) in enumerate([(-1.25, 90), (1.25, -90)]):
                seat = group("Seat%d_%d" % (t, s), [
                    cyl("Stool", "Seat", (0, 0.1, 0), 0.7, 0.35),
                    cyl("Cushion", "SeatCushion", (0, 0.45, 0), 0.75, 0.12),
                    marker("Destination", (0, 0, 0), (0, yaw, 0)),
                ], pos=(x + dx, 0, z), rot=(0, yaw, 0), tag="Seat")
                seats.append(seat)
                stools += renderers_in(seat)
        skins = []
        if initial == 0:
            skins.append(skin("NotBuilt", 0, 0, for_sale(22.0, 2.6, (-6.0, 0, -0.8))))
        skins.append(skin("Tables", 1, maxl, tables, extra_renderers=stools))
        skins.append(skin("Dressed", 4, maxl, flowers))
        skins.append(skin("Lamps", 8, maxl, lamps))
        rows.append(unit(uid, maxl, gname, (0, 0, z), (24.0, 1.0, 2.6), skins, zoom=30.0))
    return group("DiningRoom", [group("Tables", rows), group("Cafe", seats)])

def decorations():
    """Plants in the corners and strings of lights over the tables: two looks each."""
    plants = []
    for i, (x, z) in enumerate([(-11.2, -3.7), (11.2, -3.7), (-11.2, 7.8), (-6.8, -3.7)]):
        plants.append(group("Plant%d" % i, [cyl("Pot", "WoodDark", (0, 0.05, 0), 0.7, 0.6),
                                            sphere("Leaves", "Bush", (0, 1.1, 0), 1.1)], pos=(x + 1.0, 0, z + 3.0)))
    big = [group("Palm%d" % i, [cyl("Pot", "Gold", (0, 0.05, 0), 0.9, 0.7), cyl("Trunk", "TreeTrunk", (0, 0.7, 0), 0.2, 1.0),
                                sphere("Crown", "LeavesLight", (0, 2.0, 0), 1.5, 0.6)], pos=(x + 1.0, 0, z + 3.0))
           for i, (x, z) in enumerate([(-11.2, -3.7), (11.2, -3.7), (-11.2, 7.8), (-6.8, -3.7)])]
    p = unit("decoration_plants", 5, "Plants", (-1.0, 0, -3.0), (3.0, 1.0, 3.0), [
        # The sign stands a little inside, clear of the entrance arch in front of it.
        skin("NotBuilt", 0, 0, [group("ForSaleSign", [box("Post", "WoodDark", (0, 0.5, 0), (0.12, 1.0, 0.12)),
                                                      box("Board", "ForSaleBoard", (0, 1.1, 0), (1.6, 0.7, 0.08)),
                                                      text("Label", "PLANTS", (0, 1.1, -0.06), 0.4, "#E04B3A")],
                                      pos=(0, 0, 1.6), rot=(30, 0, 0))]),
        skin("Pots", 1, 5, plants), skin("Palms", 3, 5, big)], zoom=30.0)
    wires, bulbs = [], []
    for i, z in enumerate([-2.2, 0.9, 4.0]):
        wires.append(box("Wire%d" % i, "Cable", (0, 3.1, z + 3.0), (22.0, 0.04, 0.04), shadows=False))
        for j in range(12):
            bulbs.append(sphere("Bulb%d_%d" % (i, j), "LampGlow" if (i + j) % 2 else "Neon", (-10.5 + j * 1.9, 3.0, z + 3.0), 0.28))
    l = unit("decoration_lights", 5, "Lights", (0, 0, -3.0), (3.0, 1.0, 1.0), [
        # Not bought: small brass hooks on the side walls where the strings will hang (hooks in mid-air
        # over the front row read as stray sticks).
        skin("NotBuilt", 0, 0, [box("Hook%d" % i, "Gold", (x, WALL_H + 0.1, z + 3.0), (0.12, 0.2, 0.12))
                                for i, (x, z) in enumerate([(X0 + 0.2, -2.2), (X1 - 0.2, -2.2), (X0 + 0.2, 4.0), (X1 - 0.2, 4.0)])]),
        skin("Strings", 1, 5, wires + bulbs)], zoom=34.0)
    return group("Decorations", [p, l])

def counter():
    counter_main = unit("counter_main", 10, "MainCounter", (-5.0, 0, 7.6), (5.0, 1.2, 1.6), [
        skin("Body", 1, 10, [box("CounterBody", "Counter", (2.0, 0.55, 0), (10.0, 1.1, 1.0)),
                             box("CounterTop", "CounterTop", (2.0, 1.15, 0), (10.3, 0.1, 1.25)),
                             box("Register", "Register", (0, 1.45, -0.1), (0.6, 0.5, 0.5))]),
        skin("Chalkboard", 1, 3, [box("Stand", "WoodDark", (3.5, 1.3, 0.1), (0.1, 0.3, 0.1)),
                                  box("Chalk", "MenuBoard", (3.5, 1.65, 0.05), (1.1, 0.6, 0.06))]),
        skin("MenuBoard", 4, 10, [box("MenuSignBack", "MenuBoard", (2.0, 2.4, 0.7), (6.0, 1.0, 0.12)),
                                  box("MenuItem0", "Sign", (0, 2.45, 0.62), (1.4, 0.6, 0.05)),
                                  text("MenuTitle", "BURGERS", (2.0, 3.2, 0.6), 0.55, "#FFD23F", rot=(30, 0, 0)),
                                  box("MenuItem1", "Fryer", (2.0, 2.45, 0.62), (1.4, 0.6, 0.05)),
                                  box("MenuItem2", "TableGreen", (4.0, 2.45, 0.62), (1.4, 0.6, 0.05))]),
        # More cashiers along the counter as it grows (each a till of its own, see make_simulation.py).
        skin("Cashier2", 4, 10, [box("Register3", "Register", (-2.3, 1.45, -0.1), (0.6, 0.5, 0.5))]),
        skin("Cashier3", 8, 10, [box("Register4", "Register", (2.5, 1.45, -0.1), (0.6, 0.5, 0.5))]),
        skin("Deluxe", 8, 10, [box("GoldTrim", "Gold", (2.0, 0.95, -0.52), (10.1, 0.12, 0.06)),
                               box("NeonSign", "Neon", (2.0, 3.75, 0.62), (4.2, 0.22, 0.06)),
                               sphere("Spot0", "LampGlow", (-1.0, 2.9, -0.4), 0.35),
                               sphere("Spot1", "LampGlow", (5.0, 2.9, -0.4), 0.35)])], zoom=24.0)
    counter_second = unit("counter_second", 8, "SecondCounter", (0.0, 0, 7.6), (2.0, 1.4, 1.6), [
        skin("NotBuilt", 0, 0, [group("ForSaleSign", [box("Board", "ForSaleBoard", (0, 1.55, 0), (2.0, 0.8, 0.08)),
                                                      text("Label", "TILL 2", (0, 1.55, -0.06), 0.45, "#E04B3A")], rot=(30, 0, 0))]),
        skin("Till", 1, 8, [box("Register2", "Register", (0, 1.45, -0.1), (0.6, 0.5, 0.5))]),
        skin("Screen", 4, 8, [box("Screen2", "Screen", (0, 1.95, -0.1), (0.7, 0.45, 0.06)),
                              box("CardReader", "Chrome", (0.5, 1.3, -0.35), (0.2, 0.2, 0.25))]),
        skin("Window2", 5, 8, [box("Register5", "Register", (1.7, 1.45, -0.1), (0.6, 0.5, 0.5))]),
        skin("Neon", 7, 8, [box("NeonTill", "NeonBlue", (0, 2.35, -0.1), (1.2, 0.12, 0.06))])], zoom=22.0)
    # The queue: place 0 is the counter place, 1.. run back towards the entrance.
    points = [marker("QueuePoint%d" % i, (-5.0, 0.1, 6.6 - i * 1.1), (0, 0, 0)) for i in range(6)]
    posts = []
    # The rope line stops a step short of the counter, so whoever has bought can walk out sideways,
    # and is wide enough for one customer to walk past another standing in it.
    for i in range(1, 7):
        z = 6.4 - i * 1.1
        for side, x in (("L", -6.2), ("R", -3.8)):
            posts.append(cyl("QueuePost%s%d" % (side, i), "QueuePost", (x, 0.1, z), 0.14, 1.0))
    for side, x in (("L", -6.2), ("R", -3.8)):
        posts.append(box("QueueRope%s" % side, "QueueRope", (x, 0.95, (5.3 - 0.2) / 2), (0.06, 0.06, 5.5), shadows=False))
    counter_place = marker("CounterPlace", (-5.0, 0.1, 6.6))
    food_bubble = marker("FoodBubble", (-5.0, 2.6, 7.6))
    purchase_fx = group("PurchaseParticles", [], pos=(-5.0, 1.4, 7.2), components=[{
        "type": "Engine.ParticleSystem", "playOnAwake": False, "burstCount": 24, "startSpeed": 3.5,
        "startSize": 0.18, "startLifetime": 0.9, "startColor": "#FFD23F", "endColor": "#FF8C4200"}])
    shop = group("Shop", [group("QueuePoints", points), counter_place, food_bubble, purchase_fx], tag="Counter")
    return group("Counter", [counter_main, counter_second, group("QueueLine", posts), shop])

def kitchen():
    stoves = []
    for i, x in enumerate([-10.5, -8.2, -5.9]):
        parts = [box("Stove", "StoveTop", (0, 0.5, 0), (1.8, 1.0, 1.0))]
        for j, dx in enumerate([-0.45, 0.45]):
            parts.append(cyl("Hob%d" % j, "Hob", (dx, 1.0, 0), 0.55, 0.04, shadows=False))
        stoves.append(group("Stove%d" % i, parts, pos=(x + 8.2, 0, 0)))
    grill = unit("kitchen_grill", 12, "Grill", (-8.2, 0, 14.2), (6.4, 1.2, 1.4), [
        skin("OneStove", 1, 12, [stoves[1]]),
        skin("TwoStoves", 5, 12, [stoves[0]]),
        skin("ThreeStoves", 9, 12, [stoves[2], box("Hood", "Hood", (0, 2.3, 0.1), (6.4, 0.4, 1.2)),
                                    box("HoodPipe", "Hood", (0, 2.9, 0.3), (0.6, 0.9, 0.6))])], zoom=24.0)
    fryer = unit("kitchen_fryer", 12, "FryerStation", (-3.4, 0, 14.2), (1.8, 1.2, 1.4), [
        skin("Fryer", 1, 12, [box("Fryer", "Fryer", (0, 0.55, 0), (1.6, 1.1, 1.0)),
                              box("FryerBasket", "Steel", (0, 1.12, 0), (1.2, 0.05, 0.6))]),
        skin("TwinBaskets", 5, 12, [box("FryerBasket2", "Steel", (0, 1.3, -0.25), (0.5, 0.25, 0.4)),
                                    box("OilTank", "Gold", (0.95, 0.45, 0), (0.3, 0.9, 0.8))]),
        skin("HeatLamp", 9, 12, [box("LampArm", "Chrome", (0, 2.0, 0.3), (1.5, 0.08, 0.08)),
                                 sphere("HeatBulb0", "LampGlow", (-0.4, 1.85, 0.3), 0.3),
                                 sphere("HeatBulb1", "LampGlow", (0.4, 1.85, 0.3), 0.3)])], zoom=22.0)
    drinks = unit("kitchen_drinks", 10, "DrinksStation", (3.3, 0, 14.2), (2.4, 1.4, 1.4), [
        skin("NotBuilt", 0, 0, for_sale(2.4, 1.4, (0, 0, -0.9))),
        skin("Fridge", 1, 10, [box("Fridge", "Fridge", (0, 1.1, 0), (1.6, 2.2, 1.0)),
                               box("FridgeHandle", "Steel", (-0.5, 1.2, -0.55), (0.08, 0.8, 0.08))]),
        skin("SodaMachine", 4, 10, [box("Soda", "SodaMachine", (-1.6, 0.8, 0.1), (0.9, 1.6, 0.8)),
                                    box("SodaFront", "Chrome", (-1.6, 0.9, -0.32), (0.7, 0.5, 0.05))]),
        skin("Shakes", 8, 10, [box("ShakeMachine", "Chrome", (1.4, 0.7, 0.1), (0.7, 1.4, 0.7)),
                               box("ShakeNeon", "Neon", (1.4, 1.55, -0.26), (0.6, 0.15, 0.05))])], zoom=22.0)
    k = [grill, fryer, drinks,
         box("PrepTable", "Steel", (-5.0, 0.5, 11.0), (6.0, 1.0, 1.1)),
         box("PrepBoard", "Wood", (-6.0, 1.03, 11.0), (1.4, 0.06, 0.8))]
    for i, x in enumerate([-7.0, -4.6, -2.4]):
        k.append(cyl("Pan%d" % i, "Register", (x, 1.0, 11.0), 0.5, 0.08))
    places = [marker("KitchenPlace%d" % i, (x, 0.1, z), (0, yaw, 0))
              for i, (x, z, yaw) in enumerate([(-10.5, 13.2, 0), (-8.2, 13.2, 0), (-5.9, 13.2, 0), (-3.4, 13.2, 0),
                                               (-5.0, 12.0, 180)])]
    fire_place = marker("FirePlace", (-8.2, 0.1, 12.8))
    # Shown while the kitchen counts as on fire (the kitchen's fire flag, through the Kitchen
    # component below): the alarm. The flames themselves are the simulation's fire, which a cook
    # puts out (tools/make_simulation.py).
    fire = group("FireState", [sound("FireAlarmSound", "FireAlarm", (-8.2, 2.0, 14.0), 0.8, group="Effects",
                                     minDistance=10, maxDistance=80)])
    fire["active"] = False
    default = group("DefaultState", k)
    sizzle = sound("SizzleSound", "KitchenSizzle", (-7.0, 1.2, 13.6), 0.9)
    return group("Kitchen", [default, fire, group("KitchenPlaces", places), fire_place, sizzle], tag="Kitchen",
                 components=[{"type": "AI.Kitchen.Kitchen", "_fireState": idof(fire)}])

def bathroom():
    stalls = []
    for i, x in enumerate([6.2, 8.4, 10.6]):
        stalls.append(group("Cubicle%d" % i, [box("Stall", "BathroomWall", (1.1, 0.65, -1.4), (0.12, 1.3, 3.2)),
                                              cyl("Toilet", "Toilet", (0, 0.05, 0), 0.7, 0.55),
                                              box("Tank", "Toilet", (0, 0.6, 0.6), (0.7, 0.8, 0.3))], pos=(x - 8.4, 0, 0)))
    fixtures = unit("bathroom", 5, "Fixtures", (8.4, 0, 14.0), (7.0, 1.0, 2.0), [
        skin("NotBuilt", 0, 0, for_sale(6.6, 3.0, (0, 0, -2.8))),
        skin("OneCubicle", 1, 5, [stalls[0]]),
        skin("TwoCubicles", 3, 5, [stalls[1], box("Sink", "Toilet", (3.0, 0.8, -4.4), (0.6, 0.15, 1.2))]),
        skin("ThreeCubicles", 5, 5, [stalls[2], box("Mirror", "Mirror", (3.4, 1.3, -4.4), (0.05, 0.7, 1.0)),
                                     group("Plant", [cyl("Pot", "Gold", (0, 0.05, 0), 0.5, 0.5),
                                                     sphere("Leaves", "LeavesLight", (0, 0.9, 0), 0.8)], pos=(2.8, 0, -2.6))])],
        zoom=24.0)
    places = [marker("BathroomPoint%d" % i, (x, 0.1, 13.3), (0, 0, 0)) for i, x in enumerate([6.2, 8.4, 10.6])]
    return group("Bathroom", [fixtures, group("BathroomPoints", places)], tag="Bathroom")

# ---- outside -------------------------------------------------------------------------------

LANE_X, LANE_Z_BACK, LANE_X_WEST = 15.5, 19.0, -15.5

def drive_in():
    lane = [box("LaneEast", "DriveLane", (LANE_X, 0.03, (LANE_Z_BACK - 8.3) / 2 + 0.0), (4.0, 0.06, LANE_Z_BACK + 8.3 + 2)),
            box("LaneNorth", "DriveLane", ((LANE_X + LANE_X_WEST) / 2, 0.031, LANE_Z_BACK), (LANE_X - LANE_X_WEST + 4, 0.06, 4.0)),
            box("LaneWest", "DriveLane", (LANE_X_WEST, 0.032, (LANE_Z_BACK - 8.3) / 2), (4.0, 0.06, LANE_Z_BACK + 8.3 + 2))]
    for i in range(8):
        lane.append(box("LaneArrow%d" % i, "Marker", (LANE_X, 0.07, -5 + i * 3.2), (0.25, 0.02, 1.2), shadows=False))
    # The window's parts relative to the drive-in unit at (X1, 0, 10.2).
    wx = X1
    def rel(p):
        return (p[0] - wx, p[1], p[2] - 10.2)
    window = unit("drive_in", 10, "DriveInWindow", (wx, 0, 10.2), (2.0, 1.5, 3.0), [
        skin("NotBuilt", 0, 0, for_sale(2.2, 3.0, (1.6, 0, -2.0), "DRIVE-IN")),
        skin("Window", 1, 10, [box("WindowFrameTop", "WallTrim", rel((X1 + 0.2, 2.2, 10.2)), (0.6, 0.3, 2.4)),
                               box("WindowGlass", "Glass", rel((X1, 1.3, 10.2)), (0.08, 1.2, 1.8)),
                               box("WindowSill", "CounterTop", rel((X1 + 0.35, 1.05, 10.2)), (0.7, 0.1, 2.0))]),
        skin("AwningAndMenu", 4, 10, [box("Awning", "Awning", rel((X1 + 1.0, 2.6, 10.2)), (2.0, 0.12, 3.0), rot=(0, 0, -12)),
                                      box("MenuBoardPost", "Register", rel((LANE_X + 2.6, 0.8, 4.5)), (0.15, 1.6, 0.15)),
                                      box("MenuBoard", "MenuBoard", rel((LANE_X + 2.6, 1.9, 4.5)), (0.12, 1.2, 1.8)),
                                      box("MenuBoardSign", "Sign", rel((LANE_X + 2.52, 2.2, 4.5)), (0.05, 0.4, 1.5))]),
        skin("BigSign", 8, 10, [group("DriveInSign", [box("Board", "Sign", (0, 0, 0.06), (3.4, 0.9, 0.1)),
                                                      text("Label", "DRIVE-IN", (0, 0, -0.01), 0.6, "#E04B3A")],
                                      pos=rel((LANE_X, 3.2, -3.0)), rot=(40, 0, 0)),
                                box("DriveInSignPost", "Register", rel((LANE_X + 1.9, 1.5, -3.0)), (0.15, 3.0, 0.15)),
                                box("WindowNeon", "NeonBlue", rel((X1 + 0.5, 2.45, 10.2)), (0.06, 0.12, 2.4))])],
        zoom=26.0)
    cabin = [window, marker("CarStopPoint", (LANE_X, 0, 10.2)), marker("FoodBubble", (X1 + 1.2, 3.2, 10.2))]
    cabin.append(group("BucksParticles", [], pos=(X1 + 1.0, 1.6, 10.2), components=[{
        "type": "Engine.ParticleSystem", "playOnAwake": False, "burstCount": 18, "startSpeed": 3.0,
        "startSize": 0.2, "startLifetime": 1.0, "startColor": "#6CCB7A", "endColor": "#FFE06600"}]))
    path = [marker("CarPathPoint%d" % i, p) for i, p in enumerate([
        (LANE_X, 0, -9.0), (LANE_X, 0, 10.2), (LANE_X, 0, LANE_Z_BACK), (LANE_X_WEST, 0, LANE_Z_BACK),
        (LANE_X_WEST, 0, -9.0)])]
    # The cars themselves drive in the simulation (tools/make_simulation.py), built with car() below.
    sounds = [sound("EngineSound", "DriveInEngine", (LANE_X, 0.6, 8.0), 0.8),
              sound("HornSound", "CarHorn", (LANE_X, 1.0, 2.0), 0.7, loop=False, repeatMin=9, repeatMax=24,
                    pitchVariation=0.08)]
    return group("DriveIn", [group("Lane", lane), group("DriveInCabin", cabin), group("CarPath", path),
                             group("DriveInSounds", sounds)])

def car(name, body, pos, yaw):
    parts = [box("Body", body, (0, 0.55, 0), (1.8, 0.7, 3.6)),
             box("Cabin", body, (0, 1.15, -0.2), (1.6, 0.6, 1.9)),
             box("Windshield", "CarWindow", (0, 1.15, 0.78), (1.5, 0.5, 0.05)),
             box("WindowSideL", "CarWindow", (-0.81, 1.15, -0.2), (0.02, 0.45, 1.6)),
             box("WindowSideR", "CarWindow", (0.81, 1.15, -0.2), (0.02, 0.45, 1.6))]
    for i, (x, z) in enumerate([(-0.9, 1.15), (0.9, 1.15), (-0.9, -1.15), (0.9, -1.15)]):
        parts.append(mesh("Wheel%d" % i, "Cylinder", "Tyre", (x, 0.35, z), (0.7, 0.15, 0.7), rot=(0, 0, 90)))
    return group(name, parts, pos=pos, rot=(0, yaw, 0), tag="Car")

def playground():
    """The playground west of the building: its mat and fence stay; the equipment is the unit's
    look (a sandbox, then swings, then the slide and the seesaw)."""
    cx, cz = -26.0, 4.0
    def r(x, y, z):
        return (x - cx, y, z - cz)
    fixed = [box("PlayMat", "PlaygroundMat", (cx, 0.03, cz), (12, 0.06, 14), shadows=False)]
    for i in range(13):
        x = cx - 6 + i
        fixed.append(box("FenceS%d" % i, "Fence", (x, 0.4, cz - 7), (0.12, 0.8, 0.12)))
        fixed.append(box("FenceN%d" % i, "Fence", (x, 0.4, cz + 7), (0.12, 0.8, 0.12)))
    fixed.append(box("FenceRailS", "Fence", (cx, 0.6, cz - 7), (12, 0.1, 0.08)))
    fixed.append(box("FenceRailN", "Fence", (cx, 0.6, cz + 7), (12, 0.1, 0.08)))
    # Closed at the sides too: passers-by walk round the playground, not through its narrow gaps.
    for i in range(1, 14):
        z = cz - 7 + i
        fixed.append(box("FenceW%d" % i, "Fence", (cx - 6, 0.4, z), (0.12, 0.8, 0.12)))
        fixed.append(box("FenceE%d" % i, "Fence", (cx + 6, 0.4, z), (0.12, 0.8, 0.12)))
    fixed.append(box("FenceRailW", "Fence", (cx - 6, 0.6, cz), (0.08, 0.1, 14)))
    fixed.append(box("FenceRailE", "Fence", (cx + 6, 0.6, cz), (0.08, 0.1, 14)))
    fixed.append(marker("PlaygroundArea", (cx, 0, cz)))
    fixed.append(sound("ChildrenSound", "PlaygroundChildren", (cx, 1.0, cz), 1.0))
    equipment = unit("playground", 6, "PlaygroundEquipment", (cx, 0, cz), (11.0, 1.0, 13.0), [
        skin("NotBuilt", 0, 0, for_sale(10.0, 12.0, (0, 0, -5.0), "PLAYGROUND")),
        skin("Sandbox", 1, 6, [box("Sandbox", "WoodDark", r(cx - 3, 0.15, cz - 4), (4.2, 0.3, 4.2)),
                               box("Sand", "Sand", r(cx - 3, 0.2, cz - 4), (3.8, 0.3, 3.8), shadows=False)]),
        skin("Swings", 3, 6, [cyl("SwingPostL", "SlideYellow", r(cx - 4.5, 0, cz + 3.5), 0.2, 2.6),
                              cyl("SwingPostR", "SlideYellow", r(cx - 0.5, 0, cz + 3.5), 0.2, 2.6),
                              box("SwingBar", "SlideRed", r(cx - 2.5, 2.6, cz + 3.5), (4.2, 0.18, 0.18)),
                              box("SwingSeat0", "SlideBlue", r(cx - 3.5, 0.7, cz + 3.5), (0.7, 0.08, 0.4)),
                              box("SwingSeat1", "SlideBlue", r(cx - 1.5, 0.7, cz + 3.5), (0.7, 0.08, 0.4))]),
        skin("SlideAndSeesaw", 5, 6, [box("SlideTower", "SlideBlue", r(cx + 2.5, 1.0, cz + 3), (1.6, 2.0, 1.6)),
                                      box("SlideRoof", "SlideYellow", r(cx + 2.5, 2.6, cz + 3), (2.0, 0.2, 2.0)),
                                      box("SlideChute", "SlideRed", r(cx + 2.5, 1.0, cz + 0.6), (1.0, 0.15, 3.4), rot=(-32, 0, 0)),
                                      box("SeesawBase", "SlideRed", r(cx + 2.5, 0.3, cz - 4), (0.5, 0.6, 0.5)),
                                      box("SeesawPlank", "SlideYellow", r(cx + 2.5, 0.62, cz - 4), (0.4, 0.12, 4.0), rot=(10, 0, 0))])],
        zoom=30.0)
    return group("Playground", fixed + [equipment])

PARTY = (-26.0, 16.5)

def party_room():
    """The party room: a pavilion north of the playground, an outlined plot until it is bought."""
    tent = [box("Floor", "FloorWarm", (0, 0.08, 0), (8.0, 0.12, 6.0), shadows=False)]
    for i, (x, z) in enumerate([(-3.8, -2.8), (3.8, -2.8), (-3.8, 2.8), (3.8, 2.8)]):
        tent.append(cyl("Pole%d" % i, "Fence", (x, 0, z), 0.18, 2.6))
    tent.append(box("Roof", "PartyTent", (0, 2.75, 0), (8.4, 0.3, 6.4)))
    tent.append(box("RoofStripe", "PartyStripe", (0, 2.95, 0), (8.6, 0.12, 1.2)))
    tent.append(group("PartyTable", [cyl("Leg", "WoodDark", (0, 0.1, 0), 0.3, 0.7), cyl("Top", "Tablecloth", (0, 0.8, 0), 3.0, 0.1)]))
    balloons = [group("Balloons%d" % i, [cyl("String", "Cable", (0, 0.0, 0), 0.03, 2.8),
                                         sphere("BalloonA", "Balloon", (-0.25, 3.1, 0), 0.55),
                                         sphere("BalloonB", "BalloonBlue", (0.25, 3.2, 0.1), 0.55)], pos=(x, 0, -3.2))
                for i, x in enumerate([-3.0, 0.0, 3.0])]
    room = unit("room_party", 8, "PartyRoom", (PARTY[0], 0, PARTY[1]), (8.0, 1.5, 6.0), [
        skin("NotBuilt", 0, 0, for_sale(8.0, 6.0, (0, 0, -2.2), "PARTY ROOM")),
        skin("Pavilion", 1, 8, tent), skin("Balloons", 4, 8, balloons)], zoom=28.0)
    return group("PartyRoom", [room])

def upgrade_areas(root_children):
    """The titled areas; a tap on an area's ground or one of its objects opens its window."""
    found = {}
    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "Upgrades.UpgradableMediator":
                found[c["_unitId"]] = o
        for ch in o.get("children", []):
            walk(ch)
    for o in root_children:
        walk(o)
    u = lambda *ids: [found[i] for i in ids]
    return group("UpgradeAreas", [
        area("Counter", "CounterArea", (-3.0, 0.2, 7.6), (12.0, 3.0), u("counter_main", "counter_second")),
        area("Dining room", "DiningRoomArea", (0.0, 0.2, 1.5), (23.0, 11.0),
             u("seats_window", "seats_terrace", "seats_patio", "decoration_plants", "decoration_lights", "bathroom")),
        area("Kitchen", "KitchenArea", (-3.75, 0.2, 12.8), (16.0, 4.0), u("kitchen_grill", "kitchen_fryer", "kitchen_drinks")),
        area("Outside", "OutsideArea", (-26.0, 0.2, 9.0), (12.0, 21.0), u("playground", "room_party", "drive_in")),
    ])

def greenery():
    g = []
    trees = [(-20, -3), (-20, 12), (-31, 13), (-33, -5), (20, -3), (22, 6), (21, 14), (-8, 22), (4, 23), (12, 22),
             (-24, 20), (26, 20), (30, -2), (-38, 4), (34, 10)]
    for i, (x, z) in enumerate(trees):
        h = 1.6 + (i % 3) * 0.4
        g.append(group("Tree%d" % i, [cyl("Trunk", "TreeTrunk", (0, 0, 0), 0.45, h),
                                      sphere("Crown", "Leaves" if i % 2 else "LeavesLight", (0, h + 0.9, 0), 2.6 + (i % 2) * 0.6),
                                      sphere("CrownTop", "Leaves", (0.3, h + 1.9, 0.2), 1.6)], pos=(x, 0, z)))
    # planters along the front wall with flowers
    for i, x in enumerate([-10, -7, -5, 3, 6, 9]):
        g.append(group("Planter%d" % i, [box("Box", "WoodDark", (0, 0.25, 0), (2.0, 0.5, 0.8)),
                                         sphere("Bush", "Bush", (0, 0.7, 0), 0.9, 0.7),
                                         sphere("FlowerA", "Flower", (-0.6, 0.8, -0.15), 0.35),
                                         sphere("FlowerB", "FlowerYellow", (0.5, 0.85, -0.2), 0.3)], pos=(x, 0, -5.3)))
    for i, (x, z) in enumerate([(-14, -4), (13.2, -4), (-14, 8), (18.5, 12), (-17, 15), (-18.5, -1)]):
        g.append(sphere("Bush%d" % i, "Bush", (x, 0.45, z), 1.4, 0.7))
    return group("Greenery", g)

def navigation():
    spawn = [marker("SpawnAreaWest", (-34, 0, -6.6)), marker("SpawnAreaEast", (34, 0, -6.6))]
    homes = [marker("HomePoint%d" % i, p, tag="Home") for i, p in enumerate([(-40, 0, -6.6), (40, 0, -6.6), (-40, 0, -15.5), (40, 0, -15.5)])]
    areas = [marker("DiningArea", (2, 0, 1.5)), marker("SidewalkArea", (0, 0, -6.6)), marker("EntranceArea", (-1, 0, -6.0))]
    return group("Navigation", [group("SpawnAreas", spawn), group("HomePoints", homes), group("WaypointAreas", areas)])

def lighting():
    sun = obj("Sun", (0, 30, 0), (52, -35, 0), components=[{
        "type": "Engine.Light", "type_": None}])
    sun["components"] = [{"type": "Engine.Light", "color": "#FFF4E0", "intensity": 0.62, "shadows": "Soft",
                          "shadowStrength": 0.5}]
    settings = obj("RenderSettings", components=[{"type": "Engine.RenderSettings", "ambientLight": "#9A9EAE"}])
    return group("Lighting", [sun, settings])

def build():
    parts = [lighting(), ground(), floors(), walls(), dining(), decorations(), counter(), kitchen(), bathroom(),
             drive_in(), playground(), party_room(), greenery(), navigation()]
    parts.append(upgrade_areas(parts))
    root = group("Restaurant", parts)
    strip_private(root)
    return root

def count(o):
    return 1 + sum(count(c) for c in o.get("children", []))

if __name__ == "__main__":
    root = build()
    with gen.create(os.path.join(gen.out_root(__doc__), OUT)) as f:
        json.dump(root, f, indent=1)
        f.write("\n")
    print("objects:", count(root))
