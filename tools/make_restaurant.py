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

def skin(name, lo, hi, parts, extra_renderers=(), objects=(), baked=None):
    """A look of levels lo..hi: its parts grow in when it appears and shrink away when it goes.
    `objects` (placed templates among the parts: staff) are switched on and off with the look.
    The "not built yet" looks (plot outlines, signs) and the props levels add (`baked=False`, see
    prop) are left out of the navigation mesh."""
    g = group(name, parts)
    refs = [{"Renderer": r} for r in renderers_in(g)] + [{"Renderer": r} for r in extra_renderers]
    look = {"type": "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.UpgradableSkin", "Renderers": refs}
    if objects:
        look["Objects"] = [idof(o) for o in objects]
    g["components"] = [look,
                       {"type": "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Animation.SkinAnimation"},
                       {"type": "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Selection.SkinSelector"}]
    if baked is False or (baked is None and name == "NotBuilt"):
        g["components"].append({"type": "Engine.NavMeshModifier", "ignoreFromBuild": True})
    return (g, lo, hi)

# Props smaller than this (their largest size, metres) cast no shadow: at the camera's distance
# it would be a few pixels, and the shadow pass draws every caster again.
PROP_SHADOW_SIZE = 0.7

def drop_small_shadows(o):
    if any(c.get("type") == "Engine.MeshRenderer" for c in o.get("components", [])):
        scale = o.get("transform", {}).get("scale", [1, 1, 1])
        mesh_kind = next(c["primitive"] for c in o["components"] if c.get("type") == "Engine.MeshFilter")
        # The built-in cylinder is 2 m tall at scale 1.
        size = max(scale[0], scale[2], scale[1] * (2 if mesh_kind == "Cylinder" else 1))
        if size < PROP_SHADOW_SIZE:
            for c in o["components"]:
                if c.get("type") == "Engine.MeshRenderer":
                    c["castShadows"] = False
    for c in o.get("children", []):
        drop_small_shadows(c)

def prop(name, lo, hi, parts, objects=()):
    """The props a level adds (a napkin holder, lanterns, a second cook): never part of the
    navigation mesh, so they stand where nobody walks (on tables and counters, against walls,
    overhead, behind fences). The staff among them are `objects` (see staff); the small parts
    cast no shadow."""
    for part in parts:
        drop_small_shadows(part)
    return skin(name, lo, hi, parts, objects=objects, baked=False)

def staff(name, look, pos, yaw, bools=(), start=0.0):
    """A member of staff standing at work: a character look (resources/Characters/Looks) with the
    animator's start values (e.g. "isCooking"); switched on and off as an object of its look."""
    e = {"template": "Characters/Looks/" + look, "name": name, "id": new_id(),
         "transform": {"position": [round(v, 3) for v in pos], "rotation": [0, yaw, 0]}}
    preset = {"type": "Engine.AnimatorPreset"}
    if bools:
        preset["bools"] = list(bools)
    if start:
        preset["startTime"] = start
    if len(preset) > 1:
        e["components"] = [preset]
    return e

def disc(name, m, pos, d, h, rot=(90, 0, 0), shadows=True):
    """A cylinder turned on its side (a hanging pan, a sign's round face): pos is its centre."""
    return mesh(name, "Cylinder", m, pos, (d, h / 2, d), rot=rot, shadows=shadows)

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

def unit(unit_id, max_level, name, pos, collider, skins, zoom=26.0, children=(), frame=None):
    """The upgradable object of a unit at world position pos (its group's parent sits at the origin).
    frame: ((x, z) centre, (width, depth)) of the ground its levels spread over; the camera then
    frames that whole rectangle instead of focusing pos at `zoom`."""
    click, focus, view, med = new_id(), new_id(), new_id(), new_id()
    starts = {lo for _, lo, _ in skins}
    bare = [level for level in range(1, max_level + 1) if level not in starts]
    if bare:
        # Every level shows: each one brings a look of its own (tools/shoot_levels.py checks the pictures).
        raise SystemExit("make_restaurant.py: %s (%s): no look starts at level %s" % (name, unit_id, ", ".join(map(str, bare))))
    skin_objs = [g for g, _, _ in skins]
    refs = [{"MinLevel": lo, "MaxLevel": hi, "Skin": idof(g)} for g, lo, hi in skins]
    cw, ch, cd = collider
    comps = [{"type": "Upgrades.ClickableObject", "id": click},
             {"type": "Engine.BoxCollider", "size": [cw, ch * 2, cd]},
             {"type": "Tramwick.Upgrades.CameraFocuser", "id": focus, "_cameraFocusOffset": list(FOCUS_OFFSET),
              "_zoomValue": zoom} if not frame else
             {"type": "Tramwick.Upgrades.CameraFocuser", "id": focus, "_zoomValue": zoom, "_frameSize": list(frame[1]),
              "_cameraFocusOffset": [frame[0][0] - pos[0], 0.0, frame[0][1] - pos[2]]},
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
# portrait screen (tests/src/ZarvoApp.TopDownCamera/CameraBoundsOverTheRestaurantTest.cpp). A narrow
# phone held upright looks far beyond the back of the restaurant: the far grass carries on to
# GROUND_FAR, left out of the navigation mesh (nobody walks that far).
GROUND_W = 240.0
GROUND_Z0, GROUND_Z1 = -60.0, 80.0
GROUND_FAR = 160.0

def ground():
    parts = [box("Grass", "Grass", (0, -0.05, (GROUND_Z0 + GROUND_Z1) / 2), (GROUND_W, 0.1, GROUND_Z1 - GROUND_Z0), shadows=False)]
    far = box("FarGrass", "Grass", (0, -0.05, (GROUND_Z1 + GROUND_FAR) / 2), (GROUND_W, 0.1, GROUND_FAR - GROUND_Z1), shadows=False)
    far["components"].append({"type": "Engine.NavMeshModifier", "ignoreFromBuild": True})
    parts.append(far)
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

TABLE_TOP = 0.95  # just above the tablecloth the "Dressed" look lays

def table_looks(looks, t, x, table_mat):
    """What each level of a seat row adds to its table t at x (row coordinates): plates, then
    ketchup, mustard and napkins, menu cards, drinks, backs on the stools, placemats and at the
    top level gold trim. The diners sit at x -/+ 1.25 facing the table."""
    y = TABLE_TOP
    looks["Plates"].append(group("Plates%d" % t, [cyl("PlateL", "Chrome", (-0.42, y, 0.05), 0.44, 0.03),
                                                  cyl("PlateR", "Chrome", (0.42, y, 0.05), 0.44, 0.03)], pos=(x, 0, 0)))
    looks["Condiments"].append(group("Condiments%d" % t, [
        cyl("Ketchup", "Counter", (-0.14, y, 0.5), 0.14, 0.32), cyl("Mustard", "Sign", (0.08, y, 0.5), 0.14, 0.32),
        box("NapkinBox", "Chrome", (0.36, y + 0.1, 0.46), (0.28, 0.2, 0.12)),
        box("Napkins", "CounterTop", (0.36, y + 0.22, 0.46), (0.24, 0.06, 0.1))], pos=(x, 0, 0)))
    looks["MenuCards"].append(group("MenuCard%d" % t, [box("Card", "Sign", (0, y + 0.15, -0.52), (0.42, 0.3, 0.04), rot=(-15, 0, 0)),
                                                      box("CardStripe", "SignText", (0, y + 0.22, -0.545), (0.42, 0.08, 0.02), rot=(-15, 0, 0))],
                                    pos=(x, 0, 0)))
    cups = []
    for side, cx in (("L", -0.44), ("R", 0.44)):
        cups += [cyl("Cup" + side, "SodaMachine" if side == "L" else "Screen", (cx, y, -0.34), 0.18, 0.28),
                 cyl("Lid" + side, "CounterTop", (cx, y + 0.28, -0.34), 0.19, 0.03)]
    looks["Drinks"].append(group("Drinks%d" % t, cups, pos=(x, 0, 0)))
    for s, (sx, dx) in enumerate(((-1.25, -1.61), (1.25, 1.61))):
        looks["ChairBacks"].append(group("ChairBack%d_%d" % (t, s), [
            box("Back", "Seat", (0, 0.86, 0), (0.1, 0.78, 0.7)),
            box("Pad", "SeatCushion", (-0.07 if dx > 0 else 0.07, 0.9, 0), (0.05, 0.5, 0.56))], pos=(x + dx, 0, 0)))
        looks["GoldTrim"].append(group("SeatTrim%d_%d" % (t, s), [
            cyl("CushionRing", "Gold", (sx, 0.43, 0), 0.82, 0.05),
            box("BackCap", "Gold", (dx, 1.27, 0), (0.14, 0.06, 0.74))], pos=(x, 0, 0)))
    looks["Placemats"].append(group("Placemats%d" % t, [box("MatL", "PartyStripe", (-0.42, y + 0.005, 0.05), (0.5, 0.01, 0.66)),
                                                        box("MatR", "PartyStripe", (0.42, y + 0.005, 0.05), (0.5, 0.01, 0.66))],
                                    pos=(x, 0, 0)))
    looks["GoldTrim"].append(group("TableTrim%d" % t, [cyl("LegBand", "Gold", (0, 0.55, 0), 0.32, 0.1)], pos=(x, 0, 0)))

def dining():
    """The dining room: three rows of four tables, each row a seat group of its own. The seats
    (tag "Seat", "Seat<table>_<side>" with a "Destination") stay where they are whatever the level;
    a row's look shows its stools only once it is bought."""
    seats, rows = [], []
    n = 0
    for r, (gname, uid, maxl, z, initial) in enumerate(ROWS):
        tables, flowers, lamps, stools = [], [], [], []
        looks = {k: [] for k in ("Plates", "Condiments", "MenuCards", "Drinks", "ChairBacks", "Placemats", "GoldTrim")}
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
            table_looks(looks, t, x, m)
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
        for name, lo in (("Plates", 2), ("Condiments", 3), ("MenuCards", 5), ("Drinks", 6), ("ChairBacks", 7),
                         ("Placemats", 9), ("GoldTrim", 10)):
            skins.append(prop(name, lo, maxl, looks[name]))
        rows.append(unit(uid, maxl, gname, (0, 0, z), (24.0, 1.0, 2.6), skins, zoom=30.0, frame=((0.0, z), (24.4, 3.2))))
    return group("DiningRoom", [group("Tables", rows), group("Cafe", seats)])

# The dining room's floor, wall to wall and from the entrance arch to the counter: what the plants
# and the lights spread over, framed whole when one of them is chosen.
DINING_FRAME = ((0.0, 1.55), (24.4, 13.7))

def decorations():
    """Plants in the corners and strings of lights over the tables: two looks each."""
    plants = []
    for i, (x, z) in enumerate([(-11.2, -3.7), (11.2, -3.7), (-11.2, 7.8), (-6.8, -3.7)]):
        plants.append(group("Plant%d" % i, [cyl("Pot", "WoodDark", (0, 0.05, 0), 0.7, 0.6),
                                            sphere("Leaves", "Bush", (0, 1.1, 0), 1.1)], pos=(x + 1.0, 0, z + 3.0)))
    big = [group("Palm%d" % i, [cyl("Pot", "Gold", (0, 0.05, 0), 0.9, 0.7), cyl("Trunk", "TreeTrunk", (0, 0.7, 0), 0.2, 1.0),
                                sphere("Crown", "LeavesLight", (0, 2.0, 0), 1.5, 0.6)], pos=(x + 1.0, 0, z + 3.0))
           for i, (x, z) in enumerate([(-11.2, -3.7), (11.2, -3.7), (-11.2, 7.8), (-6.8, -3.7)])]
    # Level 2: the pots' bushes flower; 4: small pots along the side walls, between the rows;
    # 5: vines climb the entrance arch.
    blooms = [group("Blooms%d" % i, [sphere("BloomA", "Flower", (-0.32, 1.42, -0.34), 0.3),
                                     sphere("BloomB", "FlowerYellow", (0.3, 1.5, -0.28), 0.28),
                                     sphere("BloomC", "Flower", (0.05, 1.68, 0.05), 0.3),
                                     sphere("BloomD", "FlowerYellow", (-0.2, 1.2, -0.52), 0.24)], pos=(x + 1.0, 0, z + 3.0))
              for i, (x, z) in enumerate([(-11.2, -3.7), (11.2, -3.7), (-11.2, 7.8), (-6.8, -3.7)])]
    more_pots = [group("SmallPot%d" % i, [cyl("Pot", "Wood", (0, 0.05, 0), 0.5, 0.45),
                                          sphere("Leaves", "LeavesLight", (0, 0.78, 0), 0.62),
                                          sphere("Bloom", "Flower" if i % 2 else "FlowerYellow", (0.05, 1.05, -0.12), 0.24)],
                       pos=(x + 1.0, 0, z + 3.0))
                 for i, (x, z) in enumerate([(-11.45, -0.65), (-11.45, 2.45), (-11.45, 5.9), (11.45, -0.65), (11.45, 2.45),
                                             (11.45, 5.9)])]
    vines = []
    for side, px in (("L", -3.1), ("R", 1.1)):
        for k in range(4):
            vines.append(sphere("Vine%s%d" % (side, k), "LeavesLight" if k % 2 else "Leaves",
                                (px + 1.0 + (0.12 if k % 2 else -0.12), 0.4 + k * 0.65, -4.78 + 3.0), 0.5))
        vines.append(sphere("VineBloom%s" % side, "Flower", (px + 1.0, 1.6, -4.98 + 3.0), 0.26))
        vines.append(sphere("VineBloomHigh%s" % side, "FlowerYellow", (px + 1.0, 2.5, -5.0 + 3.0), 0.24))
    for k in range(5):
        vines.append(sphere("VineTop%d" % k, "Leaves" if k % 2 else "LeavesLight", (-3.0 + 1.0 + k * 0.95, 3.05, -4.5 + 3.0), 0.5))
    p = unit("decoration_plants", 5, "Plants", (-1.0, 0, -3.0), (3.0, 1.0, 3.0), [
        # The sign stands a little inside, clear of the entrance arch in front of it.
        skin("NotBuilt", 0, 0, [group("ForSaleSign", [box("Post", "WoodDark", (0, 0.5, 0), (0.12, 1.0, 0.12)),
                                                      box("Board", "ForSaleBoard", (0, 1.1, 0), (1.6, 0.7, 0.08)),
                                                      text("Label", "PLANTS", (0, 1.1, -0.06), 0.4, "#E04B3A")],
                                      pos=(0, 0, 1.6), rot=(30, 0, 0))]),
        skin("Pots", 1, 5, plants), prop("Blooms", 2, 5, blooms), skin("Palms", 3, 5, big),
        prop("MorePots", 4, 5, more_pots), prop("EntranceVines", 5, 5, vines)], zoom=30.0,
        # Its pots stand in the room's corners and along its walls, its vines on the entrance arch.
        frame=DINING_FRAME)
    wires, bulbs = [], []
    for i, z in enumerate([-2.2, 0.9, 4.0]):
        wires.append(box("Wire%d" % i, "Cable", (0, 3.1, z + 3.0), (22.0, 0.04, 0.04), shadows=False))
        for j in range(12):
            bulbs.append(sphere("Bulb%d_%d" % (i, j), "LampGlow" if (i + j) % 2 else "Neon", (-10.5 + j * 1.9, 3.0, z + 3.0), 0.28))
    # Level 2: paper lanterns hang from the strings; 3: lamps on the side walls; 4: a string of
    # coloured bulbs along the front wall; 5: a mirror ball over the room, throwing coloured spots.
    lanterns = []
    for i, z in enumerate([-2.2, 0.9, 4.0]):
        for j, x in enumerate([-7.65, -1.95, 3.75, 9.45]):
            lanterns.append(sphere("Lantern%d_%d" % (i, j), ["LampShade", "Balloon", "BalloonBlue"][(i + j) % 3], (x, 2.75, z + 3.0), 0.5, 1.15))
    sconces = []
    for i, (x, z) in enumerate([(X0 + 0.05, -2.0), (X0 + 0.05, 1.5), (X0 + 0.05, 5.0), (X1 - 0.05, -2.0), (X1 - 0.05, 1.5),
                                (X1 - 0.05, 5.0), (-9.0, Z0), (-6.0, Z0), (4.0, Z0), (7.5, Z0)]):
        sconces.append(sphere("Sconce%d" % i, "LampGlow", (x, 1.7, z + 3.0), 0.36))
    front = [box("FrontWireL", "Cable", ((X0 - 3.2) / 2, 1.98, Z0 + 3.0), (-3.2 - X0, 0.03, 0.03), shadows=False),
             box("FrontWireR", "Cable", ((1.2 + X1) / 2, 1.98, Z0 + 3.0), (X1 - 1.2, 0.03, 0.03), shadows=False)]
    xs = [X0 + 0.5 + k * 1.2 for k in range(8)] + [1.7 + k * 1.2 for k in range(9)]
    for k, x in enumerate(xs):
        front.append(sphere("FrontBulb%d" % k, ["Neon", "NeonBlue", "LampGlow"][k % 3], (x, 1.86 - 0.06 * (k % 2), Z0 + 3.0), 0.24))
    # The ball's light is painted on the floor as glowing spots: a real point light would have
    # every pixel of the frame lit by it (half as much again of a frame on a software renderer).
    ball = [cyl("BallCord", "Cable", (0, 3.75, 3.9), 0.04, 0.8),
            sphere("Ball", "Chrome", (0, 3.5, 3.9), 0.8),
            sphere("BallGlintA", "NeonBlue", (-0.22, 3.62, 3.56), 0.14),
            sphere("BallGlintB", "Neon", (0.25, 3.4, 3.55), 0.14)]
    ball += [cyl("LightSpot%d" % k, "Neon" if k % 2 else "NeonBlue", (x, 0.1, z + 3.0), 1.0, 0.01, shadows=False)
             for k, (x, z) in enumerate([(-4.5, -0.65), (-0.8, 2.45), (1.6, -0.65), (4.8, 2.45), (8.0, -0.65), (-8.0, 2.45)])]
    l = unit("decoration_lights", 5, "Lights", (0, 0, -3.0), (3.0, 1.0, 1.0), [
        # Not bought: small brass hooks on the side walls where the strings will hang (hooks in mid-air
        # over the front row read as stray sticks).
        skin("NotBuilt", 0, 0, [box("Hook%d" % i, "Gold", (x, WALL_H + 0.1, z + 3.0), (0.12, 0.2, 0.12))
                                for i, (x, z) in enumerate([(X0 + 0.2, -2.2), (X1 - 0.2, -2.2), (X0 + 0.2, 4.0), (X1 - 0.2, 4.0)])]),
        skin("Strings", 1, 5, wires + bulbs), prop("Lanterns", 2, 5, lanterns), prop("Sconces", 3, 5, sconces),
        prop("FrontString", 4, 5, front), prop("MirrorBall", 5, 5, ball)], zoom=34.0,
        frame=DINING_FRAME)
    return group("Decorations", [p, l])

COUNTER_TOP = 1.2

def main_counter_props():
    """What the main counter's levels add on and behind it (counter coordinates: the counter runs
    x -3..7, its front edge, the customers' side, at z -0.62; the tills stand at x -2.3, 0, 2.5):
    a napkin holder and straws, a tip jar, a cake stand, a coffee machine, a cashier, a pick-up
    shelf with bags and trays, a trophy and a gold star over the menu."""
    y = COUNTER_TOP
    # The cashier stands behind the third till, clear of the menu board (x -1..5) over the counter.
    cashier = staff("Cashier", "Staff1", (-2.3, 0.0, 1.0), 180, start=0.4)
    return [
        prop("NapkinHolder", 2, 10, [box("Holder", "Chrome", (-1.2, y + 0.13, -0.35), (0.36, 0.26, 0.18)),
                                     box("Napkins", "CounterTop", (-1.2, y + 0.29, -0.35), (0.3, 0.06, 0.14)),
                                     cyl("StrawCup", "SodaMachine", (-0.78, y, -0.35), 0.18, 0.26)] +
                                    [box("Straw%d" % k, ["Sign", "TableGreen", "Screen"][k], (-0.84 + 0.06 * k, y + 0.34, -0.35),
                                         (0.03, 0.22, 0.03)) for k in range(3)]),
        prop("TipJar", 3, 10, [cyl("Jar", "Glass", (1.2, y, -0.3), 0.38, 0.44),
                               cyl("Coins", "Gold", (1.2, y + 0.44, -0.3), 0.34, 0.06),
                               box("Note", "TableGreen", (1.24, y + 0.5, -0.3), (0.26, 0.02, 0.14), rot=(0, 25, 10)),
                               box("TipCard", "Sign", (1.2, y + 0.15, -0.52), (0.34, 0.2, 0.02), rot=(-20, 0, 0))]),
        prop("CakeStand", 5, 10, [cyl("Stem", "Chrome", (3.5, y, -0.1), 0.12, 0.16),
                                  cyl("Plate", "Chrome", (3.5, y + 0.16, -0.1), 0.62, 0.03),
                                  cyl("Cake", "Flower", (3.5, y + 0.19, -0.1), 0.5, 0.24),
                                  cyl("Icing", "CounterTop", (3.5, y + 0.43, -0.1), 0.52, 0.05),
                                  sphere("Cherry", "Counter", (3.5, y + 0.53, -0.1), 0.12)] +
                                 [cyl("Donut%d" % k, "Fryer", (4.25, y + 0.09 * k, -0.2), 0.26, 0.08) for k in range(3)]),
        prop("CoffeeMachine", 6, 10, [box("Machine", "Register", (-1.2, y + 0.35, 0.3), (0.62, 0.7, 0.45)),
                                      box("Front", "Chrome", (-1.2, y + 0.32, 0.06), (0.46, 0.3, 0.04)),
                                      sphere("OnLight", "Counter", (-1.0, y + 0.58, 0.06), 0.08),
                                      cyl("CoffeeCupA", "CounterTop", (-1.35, y + 0.7, 0.3), 0.14, 0.14),
                                      cyl("CoffeeCupB", "CounterTop", (-1.05, y + 0.7, 0.3), 0.14, 0.14)]),
        prop("Cashier", 7, 10, [cashier], objects=[cashier]),
        prop("PickUpShelf", 9, 10, [box("ShelfLegL", "Chrome", (3.0, y + 0.2, 0.45), (0.05, 0.4, 0.05)),
                                    box("ShelfLegR", "Chrome", (4.6, y + 0.2, 0.45), (0.05, 0.4, 0.05)),
                                    box("Shelf", "Chrome", (3.8, y + 0.42, 0.45), (1.7, 0.04, 0.34)),
                                    box("HeatStrip", "LampGlow", (3.8, y + 0.82, 0.45), (1.6, 0.06, 0.1), shadows=False)] +
                                   [box("Bag%d" % k, "Wood", (3.3 + 0.5 * k, y + 0.58, 0.45), (0.26, 0.3, 0.16)) for k in range(3)] +
                                   [box("Tray%d" % k, "TableRed", (-2.75, y + 0.02 + 0.035 * k, -0.15), (0.5, 0.03, 0.38))
                                    for k in range(6)]),
        prop("Trophy", 10, 10, [cyl("TrophyBase", "Gold", (4.6, y, 0.3), 0.24, 0.08),
                                cyl("TrophyStem", "Gold", (4.6, y + 0.08, 0.3), 0.07, 0.2),
                                cyl("TrophyCup", "Gold", (4.6, y + 0.28, 0.3), 0.3, 0.26),
                                box("StarA", "Gold", (2.0, 4.35, 0.7), (0.62, 0.62, 0.08), shadows=False),
                                box("StarB", "Gold", (2.0, 4.35, 0.7), (0.62, 0.62, 0.08), rot=(0, 0, 45), shadows=False)]),
    ]

def second_counter_props():
    """The second counter's levels (its till at x 0, a second register at 1.7 from level 5; card
    reader at 0.5): a hanging number sign and a bell, a jar of sweets, stacks of cups, and a
    cashier of its own."""
    y = COUNTER_TOP
    # Beside the till, not behind its screen and number sign.
    cashier = staff("Cashier2", "Staff2", (0.85, 0.0, 1.0), 180, start=1.1)
    return [
        prop("NumberSign", 2, 8, [box("SignCordL", "Cable", (-0.2, 3.05, -0.1), (0.02, 0.3, 0.02)),
                                  box("SignCordR", "Cable", (0.2, 3.05, -0.1), (0.02, 0.3, 0.02)),
                                  box("SignBoard", "Sign", (0, 2.72, -0.1), (0.6, 0.42, 0.05)),
                                  text("SignNumber", "2", (0, 2.72, -0.13), 0.36, "#E04B3A"),
                                  sphere("Bell", "Gold", (-0.6, y + 0.06, -0.38), 0.22, 0.6)]),
        prop("SweetsJar", 3, 8, [cyl("Jar", "Glass", (-0.95, y, 0.2), 0.42, 0.46),
                                 cyl("JarLid", "Counter", (-0.95, y + 0.46, 0.2), 0.36, 0.05),
                                 cyl("LollipopStand", "WoodDark", (-1.0, y, -0.35), 0.22, 0.12)] +
                                [g for k in range(3) for g in (
                                    box("LollipopStick%d" % k, "CounterTop", (-1.08 + 0.08 * k, y + 0.3, -0.35), (0.02, 0.36, 0.02)),
                                    disc("Lollipop%d" % k, ["Flower", "TableGreen", "Sign"][k], (-1.08 + 0.08 * k, y + 0.5 + 0.04 * (k % 2), -0.36),
                                         0.16, 0.03))] +
                                [sphere("Sweet%d" % k, ["Flower", "Sign", "TableGreen", "Screen", "Counter"][k],
                                        (-1.05 + 0.05 * k, y + 0.55 + 0.02 * (k % 2), 0.2 + (0.05 if k % 2 else -0.05)), 0.12)
                                 for k in range(5)]),
        prop("CupStacks", 6, 8, [box("StrawBox", "Sign", (-0.3, y + 0.1, 0.35), (0.36, 0.2, 0.2)),
                                 box("StrawBoxStripe", "SignText", (-0.3, y + 0.1, 0.24), (0.36, 0.06, 0.02))] +
                                [g for k in range(3) for g in (
            cyl("Cups%d" % k, "CounterTop", (0.85 + 0.2 * k, y, -0.45), 0.17, 0.42 + 0.06 * k),
            cyl("CupBand%d" % k, "SodaMachine", (0.85 + 0.2 * k, y + 0.2, -0.45), 0.18, 0.06))]),
        prop("Cashier2", 8, 8, [cashier], objects=[cashier]),
    ]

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
                               sphere("Spot1", "LampGlow", (5.0, 2.9, -0.4), 0.35)])] + main_counter_props(), zoom=24.0)
    counter_second = unit("counter_second", 8, "SecondCounter", (0.0, 0, 7.6), (2.0, 1.4, 1.6), [
        skin("NotBuilt", 0, 0, [group("ForSaleSign", [box("Board", "ForSaleBoard", (0, 1.55, 0), (2.0, 0.8, 0.08)),
                                                      text("Label", "TILL 2", (0, 1.55, -0.06), 0.45, "#E04B3A")], rot=(30, 0, 0))]),
        skin("Till", 1, 8, [box("Register2", "Register", (0, 1.45, -0.1), (0.6, 0.5, 0.5))]),
        skin("Screen", 4, 8, [box("Screen2", "Screen", (0, 1.95, -0.1), (0.7, 0.45, 0.06)),
                              box("CardReader", "Chrome", (0.5, 1.3, -0.35), (0.2, 0.2, 0.25))]),
        skin("Window2", 5, 8, [box("Register5", "Register", (1.7, 1.45, -0.1), (0.6, 0.5, 0.5))]),
        skin("Neon", 7, 8, [box("NeonTill", "NeonBlue", (0, 2.35, -0.1), (1.2, 0.12, 0.06))]),
        prop("NeonGlow", 7, 8, [box("NeonTillPink", "Neon", (0, 2.2, -0.1), (1.0, 0.08, 0.06), shadows=False)])] + second_counter_props(), zoom=22.0)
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

# The kitchen's back wall: its top (with the trim) is a ledge the stations' shelves stand on.
WALL_TOP = WALL_H + 0.16

def pan(name, x, z, patties=2, y=1.04):
    """A frying pan on a hob with burgers cooking in it."""
    parts = [cyl(name, "Steel", (x, y, z), 0.52, 0.06),
             box(name + "Handle", "Register", (x - 0.42, y + 0.05, z - 0.05), (0.36, 0.04, 0.07))]
    for k in range(patties):
        px = x + (k - (patties - 1) / 2) * 0.2
        parts += [cyl(name + "Patty%d" % k, "WoodDark", (px, y + 0.06, z), 0.17, 0.05),
                  box(name + "Cheese%d" % k, "Sign", (px, y + 0.12, z), (0.13, 0.015, 0.13))]
    return parts

def grill_props():
    """The grill's levels (grill coordinates: stoves at x -2.3, 0 and 2.3, hobs 0.45 either side
    of a stove's middle at y 1.0; the back wall's top at z 0.8): pans, a stock pot, a spice shelf,
    more pans, order tickets over the pass, a fire extinguisher and first-aid kit, the third
    stove's pans, copper pans under the hood and the grill's sign."""
    wz = Z1 - 14.2
    return [
        prop("Skillet", 2, 12, pan("Skillet", -0.45, 0.0)),
        prop("StockPot", 3, 12, [cyl("Pot", "Chrome", (0.45, 1.04, 0), 0.5, 0.45), cyl("PotLid", "Steel", (0.45, 1.49, 0), 0.52, 0.03),
                                 sphere("PotKnob", "Register", (0.45, 1.55, 0), 0.1)]),
        prop("SpiceShelf", 4, 12, [box("Shelf", "Wood", (0, WALL_TOP + 0.03, wz), (2.3, 0.06, 0.32))] +
             [cyl("Spice%d" % k, ["Counter", "Sign", "TableGreen", "Fryer", "Flower", "WoodDark"][k], (-0.9 + 0.36 * k, WALL_TOP + 0.06, wz),
                  0.16, 0.24) for k in range(6)]),
        prop("SecondPans", 6, 12, pan("SecondSkillet", -2.75, 0.0, 3) +
             [cyl("Saucepan", "Chrome", (-1.85, 1.04, 0), 0.38, 0.24), box("SaucepanHandle", "Register", (-1.85, 1.22, -0.32), (0.05, 0.04, 0.3))]),
        prop("OrderTickets", 7, 12, [cyl("RailPostL", "Chrome", (1.3, 1.06, -3.2), 0.05, 0.7), cyl("RailPostR", "Chrome", (4.1, 1.06, -3.2), 0.05, 0.7),
                                     box("Rail", "Chrome", (2.7, 1.76, -3.2), (2.9, 0.05, 0.06))] +
             [box("Ticket%d" % k, "CounterTop", (1.6 + 0.45 * k, 1.6, -3.24), (0.2, 0.3, 0.01), rot=(0, 0, 4 * (k % 3 - 1)))
              for k in range(6)]),
        prop("SafetyKit", 8, 12, [cyl("Extinguisher", "Counter", (-3.35, 0.06, 0.35), 0.26, 0.62),
                                  box("ExtinguisherHead", "Register", (-3.35, 0.74, 0.35), (0.12, 0.12, 0.2)),
                                  box("FirstAid", "CounterTop", (-2.6, WALL_TOP + 0.16, wz), (0.44, 0.32, 0.16)),
                                  box("CrossV", "Counter", (-2.6, WALL_TOP + 0.16, wz - 0.085), (0.08, 0.22, 0.01)),
                                  box("CrossH", "Counter", (-2.6, WALL_TOP + 0.16, wz - 0.085), (0.22, 0.08, 0.01))]),
        prop("ThirdPans", 10, 12, pan("ThirdSkillet", 1.85, 0.0, 2) + pan("FourthSkillet", 2.75, 0.0, 2)),
        prop("HangingPans", 11, 12, [g for k, x in enumerate([-2.4, -1.2, 1.2, 2.4]) for g in (
            box("Hook%d" % k, "Chrome", (x, 2.0, -0.55), (0.03, 0.2, 0.03)),
            disc("CopperPan%d" % k, "Gold", (x, 1.72, -0.56), 0.42 - 0.04 * (k % 2), 0.03))]),
        prop("GrillSign", 12, 12, [text("GrillLabel", "GRILL", (0, 2.3, -0.52), 0.36, "#FFD23F"),
                                   box("HoodNeon", "Neon", (0, 2.09, -0.52), (6.4, 0.07, 0.05), shadows=False)]),
    ]

def fryer_props():
    """The fryer's levels (fryer coordinates: the fryer x -0.8..0.8, its oil tank at 1.0; a
    station table east of it at x 1.8): the table with fries, fry boxes, a sauce rack, potato
    sacks, a basket rack, a second cook, a warmer over the table, an order screen, a sign."""
    wz = Z1 - 14.2
    cook = staff("FryCook", "Staff2", (1.8, 0.0, -0.85), 0, bools=("isCooking",), start=0.8)
    return [
        prop("FryTable", 2, 12, [box("Table", "Steel", (1.8, 0.45, 0.1), (1.2, 0.9, 0.85)),
                                 box("FriesHeap", "Fryer", (1.8, 0.96, 0.2), (0.8, 0.12, 0.45))] +
             [box("Fry%d" % k, "Fryer", (1.5 + 0.1 * k, 1.06, 0.2 + 0.04 * (k % 3 - 1)), (0.04, 0.04, 0.3), rot=(0, 20 * (k % 4) - 30, 0))
              for k in range(7)]),
        prop("FryBoxes", 3, 12, [g for k in range(5) for g in (
            box("FryBox%d" % k, "Counter", (1.36 + 0.22 * k, 1.02, -0.2), (0.2, 0.24, 0.14)),
            box("FryTop%d" % k, "Fryer", (1.36 + 0.22 * k, 1.18, -0.2), (0.16, 0.08, 0.1)))]),
        prop("SauceRack", 4, 12, [box("Rack", "Chrome", (1.8, WALL_TOP + 0.03, wz), (1.1, 0.05, 0.3))] +
             [cyl("Sauce%d" % k, "Counter" if k % 2 == 0 else "Sign", (1.42 + 0.25 * k, WALL_TOP + 0.05, wz), 0.13, 0.32) for k in range(4)]),
        prop("PotatoSacks", 6, 12, [sphere("SackA", "Wood", (-1.2, 0.32, 0.3), 0.62, 0.9),
                                    sphere("SackB", "Wood", (-1.2, 0.78, 0.35), 0.5, 0.8)] +
             [sphere("Potato%d" % k, "Sand", (-1.35 + 0.14 * k, 0.08, -0.1 - 0.06 * (k % 2)), 0.14) for k in range(3)]),
        prop("BasketRack", 7, 12, [box("BasketRail", "Chrome", (0, WALL_TOP + 0.3, wz), (1.5, 0.05, 0.05))] +
             [box("HangingBasket%d" % k, "Steel", (-0.5 + 0.5 * k, WALL_TOP + 0.12, wz - 0.2), (0.3, 0.22, 0.24)) for k in range(3)]),
        prop("FryCook", 8, 12, [cook], objects=[cook]),
        prop("FryWarmer", 10, 12, [box("WarmerPostL", "Chrome", (1.25, 1.3, 0.45), (0.05, 0.8, 0.05)),
                                   box("WarmerPostR", "Chrome", (2.35, 1.3, 0.45), (0.05, 0.8, 0.05)),
                                   box("WarmerHood", "Chrome", (1.8, 1.72, 0.15), (1.2, 0.08, 0.65)),
                                   box("WarmerGlow", "LampGlow", (1.8, 1.67, 0.15), (1.0, 0.03, 0.45), shadows=False)]),
        prop("OrderScreen", 11, 12, [cyl("ScreenPole", "Chrome", (1.8, WALL_TOP, wz), 0.06, 0.75),
                                     box("OrderScreen", "Screen", (1.8, WALL_TOP + 0.85, wz - 0.05), (0.9, 0.55, 0.06)),
                                     box("OrderLine0", "CounterTop", (1.8, WALL_TOP + 0.95, wz - 0.09), (0.7, 0.06, 0.01)),
                                     box("OrderLine1", "CounterTop", (1.7, WALL_TOP + 0.8, wz - 0.09), (0.5, 0.06, 0.01))]),
        prop("FriesSign", 12, 12, [box("FriesBoard", "MenuBoard", (0, 2.65, wz), (1.6, 0.5, 0.06)),
                                   text("FriesLabel", "FRIES", (0, 2.65, wz - 0.04), 0.34, "#FF4FA3"),
                                   box("FriesNeon", "Neon", (0, 2.36, wz - 0.04), (1.5, 0.06, 0.04), shadows=False)]),
    ]

def drinks_props():
    """The drinks station's levels (station coordinates: the fridge x -0.8..0.8, 2.2 m tall, the
    soda machine at -1.6; a juice table at -2.7 and an ice machine at -3.75 west of them): cup
    towers on the fridge, the juice table, the ice machine, syrups, a drinks board, a barista and
    the station's neon sign."""
    barista = staff("Barista", "Staff0", (-2.7, 0.0, -0.8), 0, bools=("isCooking",), start=0.3)
    return [
        prop("CupTowers", 2, 10, [g for k in range(3) for g in (
            cyl("CupTower%d" % k, "CounterTop", (-0.5 + 0.5 * k, 2.2, 0), 0.22, 0.42 + 0.08 * (k % 2)),
            cyl("CupRim%d" % k, "SodaMachine", (-0.5 + 0.5 * k, 2.2 + 0.36 + 0.08 * (k % 2), 0), 0.23, 0.06))]),
        prop("JuiceBar", 3, 10, [box("JuiceTable", "Steel", (-2.7, 0.45, 0.1), (1.1, 0.9, 0.8)),
                                 box("DispenserBase", "Chrome", (-2.7, 0.98, 0.15), (0.8, 0.16, 0.4)),
                                 cyl("JuiceOrange", "Fryer", (-2.9, 1.06, 0.15), 0.3, 0.46),
                                 cyl("JuicePink", "Flower", (-2.5, 1.06, 0.15), 0.3, 0.46),
                                 cyl("JuiceLidA", "Chrome", (-2.9, 1.52, 0.15), 0.32, 0.04),
                                 cyl("JuiceLidB", "Chrome", (-2.5, 1.52, 0.15), 0.32, 0.04)]),
        prop("IceMachine", 5, 10, [box("IceMachine", "Chrome", (-3.75, 0.65, 0.15), (0.85, 1.3, 0.75)),
                                   box("IceDoor", "Glass", (-3.75, 0.95, -0.23), (0.6, 0.35, 0.03)),
                                   box("IceStripe", "NeonBlue", (-3.75, 1.22, -0.23), (0.7, 0.06, 0.03), shadows=False)]),
        prop("Syrups", 6, 10, [cyl("Syrup%d" % k, ["TableGreen", "SodaMachine", "Screen", "Sign"][k], (-3.08 + 0.25 * k, 0.9, -0.18), 0.13, 0.4)
                               for k in range(4)] +
                              [cyl("IceSyrup%d" % k, ["Flower", "Sign", "TableGreen"][k], (-4.0 + 0.25 * k, 1.3, 0.15), 0.14, 0.42)
                               for k in range(3)]),
        prop("DrinksBoard", 7, 10, [box("BoardPost", "Chrome", (-1.6, 1.85, 0.4), (0.06, 0.5, 0.06)),
                                    box("DrinksBoard", "MenuBoard", (-1.6, 2.3, 0.35), (1.1, 0.6, 0.06))] +
                                   [box("DrinkItem%d" % k, ["Flower", "Sign", "Screen"][k], (-1.93 + 0.33 * k, 2.3, 0.31), (0.24, 0.36, 0.02))
                                    for k in range(3)]),
        prop("Barista", 9, 10, [barista], objects=[barista]),
        prop("DrinksNeon", 10, 10, [text("DrinksLabel", "DRINKS", (0, 1.85, -0.52), 0.36, "#E8336E"),
                                    box("DrinksNeonStrip", "Neon", (0, 2.1, -0.52), (1.5, 0.08, 0.04), shadows=False),
                                    box("SodaNeonStrip", "NeonBlue", (-1.6, 1.5, -0.32), (0.8, 0.08, 0.04), shadows=False)]),
    ]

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
                                    box("HoodPipe", "Hood", (0, 2.9, 0.3), (0.6, 0.9, 0.6))])] + grill_props(), zoom=24.0)
    fryer = unit("kitchen_fryer", 12, "FryerStation", (-3.4, 0, 14.2), (1.8, 1.2, 1.4), [
        skin("Fryer", 1, 12, [box("Fryer", "Fryer", (0, 0.55, 0), (1.6, 1.1, 1.0)),
                              box("FryerBasket", "Steel", (0, 1.12, 0), (1.2, 0.05, 0.6))]),
        skin("TwinBaskets", 5, 12, [box("FryerBasket2", "Steel", (0, 1.3, -0.25), (0.5, 0.25, 0.4)),
                                    box("OilTank", "Gold", (0.95, 0.45, 0), (0.3, 0.9, 0.8))]),
        skin("HeatLamp", 9, 12, [box("LampArm", "Chrome", (0, 2.0, 0.3), (1.5, 0.08, 0.08)),
                                 sphere("HeatBulb0", "LampGlow", (-0.4, 1.85, 0.3), 0.3),
                                 sphere("HeatBulb1", "LampGlow", (0.4, 1.85, 0.3), 0.3)])] + fryer_props(), zoom=22.0)
    drinks = unit("kitchen_drinks", 10, "DrinksStation", (3.3, 0, 14.2), (2.4, 1.4, 1.4), [
        skin("NotBuilt", 0, 0, for_sale(2.4, 1.4, (0, 0, -0.9))),
        skin("Fridge", 1, 10, [box("Fridge", "Fridge", (0, 1.1, 0), (1.6, 2.2, 1.0)),
                               box("FridgeHandle", "Steel", (-0.5, 1.2, -0.55), (0.08, 0.8, 0.08))]),
        skin("SodaMachine", 4, 10, [box("Soda", "SodaMachine", (-1.6, 0.8, 0.1), (0.9, 1.6, 0.8)),
                                    box("SodaFront", "Chrome", (-1.6, 0.9, -0.32), (0.7, 0.5, 0.05))]),
        skin("Shakes", 8, 10, [box("ShakeMachine", "Chrome", (1.4, 0.7, 0.1), (0.7, 1.4, 0.7)),
                               box("ShakeNeon", "Neon", (1.4, 1.55, -0.26), (0.6, 0.15, 0.05))])] + drinks_props(), zoom=22.0)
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
                                                     sphere("Leaves", "LeavesLight", (0, 0.9, 0), 0.8)], pos=(2.8, 0, -2.6))]),
        # Level 2: a lamp over the room and a bin in the corner; 4: a mat inside the door and
        # a "WC" sign on the front wall, beside the door.
        prop("LampAndBin", 2, 5, [cyl("LampCord", "Cable", (0, 2.3, -2.8), 0.04, 0.6),
                                  cyl("LampShade", "LampShade", (0, 2.1, -2.8), 0.7, 0.2),
                                  sphere("LampBulb", "LampGlow", (0, 2.08, -2.8), 0.3),
                                  cyl("Bin", "Steel", (-3.4, 0.06, -4.9), 0.38, 0.5),
                                  cyl("BinLid", "Register", (-3.4, 0.56, -4.9), 0.4, 0.04)]),
        prop("MatAndSign", 4, 5, [box("Mat", "PartyStripe", (-0.3, 0.105, -3.7), (4.8, 0.015, 0.9), shadows=False),
                                  box("WCBoard", "TableBlue", (1.3, 0.85, -5.55), (0.7, 0.45, 0.03)),
                                  text("WCLabel", "WC", (1.3, 0.85, -5.575), 0.3)])],
        zoom=24.0)
    places = [marker("BathroomPoint%d" % i, (x, 0.1, 13.3), (0, 0, 0)) for i, x in enumerate([6.2, 8.4, 10.6])]
    return group("Bathroom", [fixtures, group("BathroomPoints", places)], tag="Bathroom")

# ---- outside -------------------------------------------------------------------------------

LANE_X, LANE_Z_BACK, LANE_X_WEST = 15.5, 19.0, -15.5

def drive_in_props(rel):
    """The drive-in's levels, beside the lane (x 13.5..17.5) where no car drives: an order
    speaker, lights along the lane, flower boxes by the window, a height bar over the lane's
    entry, lights along the awning, a second menu board and a neon arrow to the window."""
    speaker = [box("SpeakerPost", "Register", rel((18.0, 0.6, 7.0)), (0.15, 1.2, 0.15)),
               box("Speaker", "Chrome", rel((18.0, 1.4, 7.0)), (0.36, 0.5, 0.32)),
               box("SpeakerGrille", "Register", rel((17.8, 1.45, 7.0)), (0.04, 0.3, 0.24)),
               sphere("SpeakerButton", "Counter", rel((17.8, 1.22, 7.0)), 0.09),
               box("SpeakerRoof", "SlideRed", rel((17.95, 1.7, 7.0)), (0.55, 0.06, 0.5))]
    bollards = []
    for k, (x, z) in enumerate([(17.85, -1.0), (17.85, 2.5), (17.85, 6.0), (17.85, 13.5), (17.85, 16.5),
                                (13.2, -1.0), (13.2, 2.5), (13.2, 6.0)]):
        bollards += [cyl("Bollard%d" % k, "Fence", rel((x, 0, z)), 0.22, 0.7),
                     sphere("BollardLight%d" % k, "LampGlow", rel((x, 0.82, z)), 0.32)]
    boxes = []
    for k, z in enumerate([7.9, 12.5]):
        boxes += [box("FlowerBox%d" % k, "WoodDark", rel((X1 + 0.42, 0.75, z)), (0.5, 0.34, 2.2)),
                  sphere("FlowerBush%d" % k, "Bush", rel((X1 + 0.42, 1.0, z)), 0.6, 0.6)]
        boxes += [sphere("FlowerBloom%d_%d" % (k, j), "Flower" if j % 2 else "FlowerYellow", rel((X1 + 0.45, 1.15, z - 0.8 + 0.4 * j)), 0.3)
                  for j in range(5)]
    bar = [cyl("BarPostL", "SlideYellow", rel((13.2, 0, -4.6)), 0.2, 2.9), cyl("BarPostR", "SlideYellow", rel((17.85, 0, -4.6)), 0.2, 2.9),
           box("HeightBar", "SlideYellow", rel((15.5, 2.8, -4.6)), (4.85, 0.24, 0.24))]
    bar += [box("BarStripe%d" % k, "Register", rel((13.8 + 0.85 * k, 2.8, -4.6)), (0.3, 0.26, 0.26)) for k in range(5)]
    awning = [box("AwningWire", "Cable", rel((X1 + 2.05, 2.48, 10.2)), (0.03, 0.03, 3.0), shadows=False),
              box("AwningWireFront", "Cable", rel((X1 + 1.1, 2.62, 8.65)), (1.9, 0.03, 0.03), rot=(0, 0, -12), shadows=False)]
    awning += [sphere("AwningBulb%d" % k, ["Neon", "LampGlow", "NeonBlue"][k % 3], rel((X1 + 2.05, 2.42, 8.75 + 0.48 * k)), 0.26)
               for k in range(7)]
    awning += [sphere("AwningFrontBulb%d" % k, ["LampGlow", "NeonBlue", "Neon"][k % 3], rel((X1 + 0.35 + 0.5 * k, 2.72 - 0.1 * k, 8.62)), 0.26)
               for k in range(4)]
    board = [box("PreorderPost", "Register", rel((18.1, 0.8, 0.9)), (0.15, 1.6, 0.15)),
             box("PreorderBoard", "MenuBoard", rel((18.1, 1.9, 0.9)), (0.12, 1.2, 1.8)),
             box("PreorderStripe", "Sign", rel((18.02, 2.25, 0.9)), (0.05, 0.3, 1.5)),
             box("PreorderItem0", "Fryer", rel((18.02, 1.7, 0.45)), (0.05, 0.45, 0.6)),
             box("PreorderItem1", "TableGreen", rel((18.02, 1.7, 1.35)), (0.05, 0.45, 0.6))]
    arrow = [cyl("ArrowPost", "Register", rel((18.35, 0, 10.2)), 0.16, 3.3),
             box("ArrowShaft", "Neon", rel((17.3, 3.2, 10.2)), (2.0, 0.16, 0.16), shadows=False),
             box("ArrowHeadA", "Neon", rel((16.55, 3.2, 10.45)), (0.7, 0.16, 0.16), rot=(0, 35, 0), shadows=False),
             box("ArrowHeadB", "Neon", rel((16.55, 3.2, 9.95)), (0.7, 0.16, 0.16), rot=(0, -35, 0), shadows=False)]
    return [prop("OrderSpeaker", 2, 10, speaker), prop("LaneLights", 3, 10, bollards), prop("FlowerBoxes", 5, 10, boxes),
            prop("HeightBar", 6, 10, bar), prop("AwningLights", 7, 10, awning), prop("PreorderBoard", 9, 10, board),
            prop("NeonArrow", 10, 10, arrow)]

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
                                box("WindowNeon", "NeonBlue", rel((X1 + 0.5, 2.45, 10.2)), (0.06, 0.12, 2.4))])] + drive_in_props(rel),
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

def rider(name, body, pos):
    """A spring rider: a round animal on a spring."""
    x, _, z = pos
    return group(name, [cyl("Spring", "Chrome", (0, 0, 0), 0.14, 0.42), sphere("Body", body, (0, 0.62, 0), 0.72, 0.7),
                        sphere("Head", body, (0, 0.98, -0.28), 0.42), box("Beak", "Fryer", (0, 0.95, -0.52), (0.14, 0.08, 0.14)),
                        box("Handle", "Register", (0, 0.92, -0.08), (0.5, 0.05, 0.05))], pos=(x, 0, z))

def playground_props(r, cx, cz):
    """The playground's levels, off the children's run (x -30.5..-21.5, z -1..9) and off the other
    equipment: a sandcastle and two spring riders, a ball pit, a merry-go-round and a playhouse."""
    castle = [box("Castle", "Sand", r(cx - 3, 0.5, cz - 3.7), (0.8, 0.4, 0.8)),
              cyl("TowerA", "Sand", r(cx - 3.4, 0.3, cz - 4.1), 0.3, 0.55), cyl("TowerB", "Sand", r(cx - 2.6, 0.3, cz - 4.1), 0.3, 0.55),
              box("CastleFlag", "SlideRed", r(cx - 3.0, 1.0, cz - 3.7), (0.25, 0.16, 0.02)),
              cyl("Bucket", "SlideRed", r(cx - 1.9, 0.35, cz - 4.8), 0.32, 0.3),
              box("Spade", "SlideBlue", r(cx - 1.5, 0.42, cz - 4.6), (0.1, 0.04, 0.5), rot=(0, 30, 0)),
              rider("DuckRider", "SlideYellow", r(cx + 0.7, 0, cz - 6.2)), rider("FrogRider", "TableGreen", r(cx + 3.8, 0, cz - 6.2))]
    pit = [box("PitWallS", "SlideBlue", r(cx + 3.3, 0.25, cz + 5.1), (3.4, 0.5, 0.12)),
           box("PitWallN", "SlideBlue", r(cx + 3.3, 0.25, cz + 6.9), (3.4, 0.5, 0.12)),
           box("PitWallW", "SlideBlue", r(cx + 1.6, 0.25, cz + 6.0), (0.12, 0.5, 1.9)),
           box("PitWallE", "SlideBlue", r(cx + 5.0, 0.25, cz + 6.0), (0.12, 0.5, 1.9))]
    colours = ["SlideRed", "SlideYellow", "TableGreen", "Flower", "BalloonBlue"]
    for k in range(16):
        bx = cx + 1.9 + (k % 8) * 0.4
        bz = cz + 5.55 + (k // 8) * 0.8 + (0.12 if k % 2 else 0)
        pit.append(sphere("Ball%d" % k, colours[(k * 3) % 5], r(bx, 0.38 + 0.06 * (k % 3), bz), 0.36))
    merry = [cyl("MerryDisc", "SlideBlue", r(cx - 3.0, 0.05, cz + 6.0), 1.8, 0.15),
             cyl("MerryPole", "Chrome", r(cx - 3.0, 0.2, cz + 6.0), 0.1, 1.0),
             box("MerryBarA", "SlideRed", r(cx - 3.0, 0.85, cz + 6.0), (1.6, 0.07, 0.07)),
             box("MerryBarB", "SlideRed", r(cx - 3.0, 0.85, cz + 6.0), (0.07, 0.07, 1.6)),
             cyl("MerryTop", "SlideYellow", r(cx - 3.0, 1.2, cz + 6.0), 0.5, 0.1)]
    house = [box("HouseWalls", "SlideRed", r(cx + 0.2, 0.55, cz + 6.1), (1.5, 1.1, 1.3)),
             box("HouseRoofA", "SlideYellow", r(cx - 0.22, 1.36, cz + 6.1), (1.0, 0.1, 1.45), rot=(0, 0, 40)),
             box("HouseRoofB", "SlideYellow", r(cx + 0.62, 1.36, cz + 6.1), (1.0, 0.1, 1.45), rot=(0, 0, -40)),
             box("HouseDoor", "Register", r(cx + 0.2, 0.38, cz + 5.44), (0.45, 0.7, 0.02)),
             box("HouseWindow", "Glass", r(cx + 0.72, 0.7, cz + 5.44), (0.3, 0.3, 0.02))]
    return [prop("SandcastleAndRiders", 2, 6, castle), prop("BallPit", 4, 6, pit), prop("MerryGoRound", 6, 6, merry + house)]

def playground():
    """The playground west of the building: its mat and fence stay; the equipment is the unit's
    look (a sandbox, a sandcastle and spring riders, swings, a ball pit, the slide and the seesaw,
    a merry-go-round and a playhouse)."""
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
                                      box("SeesawPlank", "SlideYellow", r(cx + 2.5, 0.62, cz - 4), (0.4, 0.12, 4.0), rot=(10, 0, 0))])] +
        playground_props(r, cx, cz),
        zoom=30.0)
    return group("Playground", fixed + [equipment])

PARTY = (-26.0, 16.5)

def party_chair(name, m, pos, yaw):
    return group(name, [box("Seat", m, (0, 0.42, 0), (0.46, 0.08, 0.46)), box("Legs", "Fence", (0, 0.2, 0), (0.36, 0.38, 0.36)),
                        box("Back", m, (0, 0.75, 0.2), (0.46, 0.6, 0.06))], pos=pos, rot=(0, yaw, 0))

def party_props():
    """The party room's levels. The roof hides the middle of the pavilion from the camera, so
    they stand along its open front (z -3 in room coordinates) and on the roof: a cake table,
    chairs at it, a pile of presents, a garland of lights along the roof's edge, a banner on
    the roof and lights across the roof."""
    cake = [cyl("CakeTableLeg", "WoodDark", (-1.8, 0.14, -2.2), 0.2, 0.6), cyl("CakeTableTop", "Tablecloth", (-1.8, 0.74, -2.2), 1.1, 0.06),
            cyl("CakeBottom", "Flower", (-1.8, 0.8, -2.2), 0.62, 0.24), cyl("CakeIcing", "CounterTop", (-1.8, 1.04, -2.2), 0.64, 0.04),
            cyl("CakeTop", "Flower", (-1.8, 1.08, -2.2), 0.38, 0.18)]
    cake += [g for k in range(4) for g in (cyl("Candle%d" % k, "CounterTop", (-1.92 + 0.08 * k, 1.26, -2.2), 0.04, 0.14),
                                           sphere("Flame%d" % k, "LampGlow", (-1.92 + 0.08 * k, 1.44, -2.2), 0.07))]
    chairs = [party_chair("PartyChair%d" % k, m, (x, 0.14, z), yaw) for k, (m, x, z, yaw) in enumerate(
        [("Balloon", -2.85, -2.2, -90), ("BalloonBlue", -0.75, -2.2, 90), ("Sign", -1.8, -1.25, 0), ("TableGreen", 1.2, -2.3, 0),
         ("Balloon", 2.0, -2.3, 0)])]
    gifts = []
    for k, (x, z, w, h, m, ribbon) in enumerate([(2.9, -2.3, 0.6, 0.5, "TableRed", "Sign"), (3.35, -1.7, 0.45, 0.4, "TableBlue", "CounterTop"),
                                                (2.95, -2.25, 0.36, 0.3, "TableGreen", "Flower"), (3.4, -2.55, 0.34, 0.34, "PartyStripe", "Sign")]):
        y = 0.14 + (0.5 if k == 2 else 0.0)
        gifts += [box("Gift%d" % k, m, (x, y + h / 2, z), (w, h, w)),
                  box("RibbonA%d" % k, ribbon, (x, y + h / 2, z), (w + 0.02, h + 0.02, 0.08)),
                  box("RibbonB%d" % k, ribbon, (x, y + h / 2, z), (0.08, h + 0.02, w + 0.02))]
    garland = [box("GarlandWire", "Cable", (0, 2.55, -3.25), (8.4, 0.03, 0.03), shadows=False)]
    garland += [sphere("GarlandBulb%d" % k, ["Balloon", "LampGlow", "BalloonBlue", "Sign"][k % 4], (-4.0 + 0.5 * k, 2.45 - 0.05 * (k % 2), -3.25), 0.22)
                for k in range(17)]
    banner = [box("BannerPostL", "Fence", (-2.4, 3.3, -2.6), (0.08, 0.8, 0.08)), box("BannerPostR", "Fence", (2.4, 3.3, -2.6), (0.08, 0.8, 0.08)),
              group("Banner", [box("Board", "PartyStripe", (0, 0, 0.05), (5.0, 0.9, 0.08)), text("Label", "PARTY!", (0, 0, -0.01), 0.62)],
                    pos=(0, 3.5, -2.65), rot=(40, 0, 0))]
    roof = []
    for row, z in enumerate([-1.9, 1.9]):
        roof.append(box("RoofWire%d" % row, "Cable", (0, 2.93, z), (8.0, 0.03, 0.03), shadows=False))
        roof += [sphere("RoofBulb%d_%d" % (row, k), ["NeonBlue", "Neon", "LampGlow"][(k + row) % 3], (-3.5 + 0.7 * k, 2.98, z), 0.28)
                 for k in range(11)]
    return [prop("Cake", 2, 8, cake), prop("PartyChairs", 3, 8, chairs), prop("Presents", 5, 8, gifts),
            prop("LightGarland", 6, 8, garland), prop("Banner", 7, 8, banner), prop("RoofLights", 8, 8, roof)]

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
        skin("Pavilion", 1, 8, tent), skin("Balloons", 4, 8, balloons)] + party_props(), zoom=28.0)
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
