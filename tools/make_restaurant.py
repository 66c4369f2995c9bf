#!/usr/bin/env python3
"""Writes resources/Restaurant/Restaurant.json: the restaurant built from primitive meshes.

World layout (metres, +X east, +Z north, +Y up): the street runs east-west along the south,
the sidewalk and the entrance face it, the dining room fills the front of the building, the
counter with its queue line crosses the middle, the kitchen and the bathroom are at the back,
the drive-in lane loops around the east and north sides with its window on the east wall, and
the playground lies to the west. Run it again after editing; the JSON is the shipped file."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Restaurant", "Restaurant.json")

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

# ---- ground and street ---------------------------------------------------------------------

def ground():
    parts = [box("Grass", "Grass", (0, -0.05, 5), (120, 0.1, 90), shadows=False)]
    parts.append(box("Street", "Asphalt", (0, 0.0, -12), (120, 0.06, 7), shadows=False))
    for i in range(-14, 15):
        parts.append(box("LaneMark%d" % (i + 14), "LaneMark", (i * 4.0, 0.04, -12), (2.0, 0.02, 0.25), shadows=False))
    parts.append(box("Curb", "Curb", (0, 0.06, -8.35), (120, 0.16, 0.3), shadows=False))
    parts.append(box("Sidewalk", "Sidewalk", (0, 0.04, -6.6), (120, 0.1, 3.2), shadows=False))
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
    w.append(group("EntranceSign", [box("Board", "SignText", (0, 0, 0.1), (5.6, 1.3, 0.15)),
                                     text("Label", "SNACKORA", (0, 0, -0.01), 1.0)], pos=(-1.0, 3.6, Z0 - 0.2), rot=(35, 0, 0)))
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

def dining():
    tables, seats = [], []
    n = 0
    for row, z in enumerate([-2.2, 0.9, 4.0]):
        for col, x in enumerate([-10.0, 2.4, 6.0, 9.6]):
            t = n
            n += 1
            m = TABLE_MATS[(row + col) % 4]
            parts = [cyl("Leg", "WoodDark", (0, 0.1, 0), 0.25, 0.7),
                     cyl("Top", m, (0, 0.8, 0), 1.6, 0.12)]
            tables.append(group("Table%d" % t, parts, pos=(x, 0, z)))
            for s, (dx, dz, yaw) in enumerate([(-1.25, 0, 90), (1.25, 0, -90)]):
                seat = group("Seat%d_%d" % (t, s), [
                    cyl("Stool", "Seat", (0, 0.1, 0), 0.7, 0.35),
                    cyl("Cushion", "SeatCushion", (0, 0.45, 0), 0.75, 0.12),
                    marker("Destination", (0, 0, 0.9 if False else 0), (0, yaw, 0)),
                ], pos=(x + dx, 0, z + dz), rot=(0, yaw, 0), tag="Seat")
                seats.append(seat)
    # plants in the corners of the dining room
    plants = []
    for i, (x, z) in enumerate([(-11.2, -3.7), (11.2, -3.7), (-11.2, 7.8), (-6.8, -3.7)]):
        plants.append(group("Plant%d" % i, [cyl("Pot", "WoodDark", (0, 0.05, 0), 0.7, 0.6),
                                            sphere("Leaves", "Bush", (0, 1.1, 0), 1.1)], pos=(x, 0, z)))
    return group("DiningRoom", [group("Tables", tables), group("Cafe", seats), group("Plants", plants)])

def counter():
    c = [box("CounterBody", "Counter", (-3.0, 0.55, 7.6), (10.0, 1.1, 1.0)),
         box("CounterTop", "CounterTop", (-3.0, 1.15, 7.6), (10.3, 0.1, 1.25)),
         box("Register", "Register", (-5.0, 1.45, 7.5), (0.6, 0.5, 0.5)),
         box("MenuSignBack", "MenuBoard", (-3.0, 2.4, 8.3), (6.0, 1.0, 0.12)),
         box("MenuItem0", "Sign", (-5.0, 2.45, 8.22), (1.4, 0.6, 0.05)),
         text("MenuTitle", "BURGERS", (-3.0, 3.2, 8.2), 0.55, "#FFD23F", rot=(30, 0, 0)),
         box("MenuItem1", "Fryer", (-3.0, 2.45, 8.22), (1.4, 0.6, 0.05)),
         box("MenuItem2", "TableGreen", (-1.0, 2.45, 8.22), (1.4, 0.6, 0.05))]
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
    return group("Counter", c + [group("QueueLine", posts), shop])

def kitchen():
    k = []
    for i, x in enumerate([-10.5, -8.2, -5.9]):
        k.append(box("Stove%d" % i, "StoveTop", (x, 0.5, 14.2), (1.8, 1.0, 1.0)))
        for j, dx in enumerate([-0.45, 0.45]):
            k.append(cyl("Hob%d_%d" % (i, j), "Hob", (x + dx, 1.0, 14.2), 0.55, 0.04, shadows=False))
    k.append(box("Fryer", "Fryer", (-3.4, 0.55, 14.2), (1.6, 1.1, 1.0)))
    k.append(box("FryerBasket", "Steel", (-3.4, 1.12, 14.2), (1.2, 0.05, 0.6)))
    k.append(box("Fridge", "Fridge", (3.3, 1.1, 14.2), (1.6, 2.2, 1.0)))
    k.append(box("FridgeHandle", "Steel", (2.8, 1.2, 13.65), (0.08, 0.8, 0.08)))
    k.append(box("PrepTable", "Steel", (-5.0, 0.5, 11.0), (6.0, 1.0, 1.1)))
    k.append(box("PrepBoard", "Wood", (-6.0, 1.03, 11.0), (1.4, 0.06, 0.8)))
    for i, x in enumerate([-7.0, -4.6, -2.4]):
        k.append(cyl("Pan%d" % i, "Register", (x, 1.0, 11.0), 0.5, 0.08))
    places = [marker("KitchenPlace%d" % i, (x, 0.1, z), (0, yaw, 0))
              for i, (x, z, yaw) in enumerate([(-10.5, 13.2, 0), (-8.2, 13.2, 0), (-5.9, 13.2, 0), (-3.4, 13.2, 0),
                                               (-5.0, 12.0, 180)])]
    fire_place = marker("FirePlace", (-8.2, 0.1, 12.8))
    fire = group("FireState", [group("Flames", [], pos=(-8.2, 1.1, 14.2), components=[{
        "type": "Engine.ParticleSystem", "playOnAwake": True, "loop": True, "duration": 1.0, "burstCount": 0,
        "rateOverTime": 40, "startSpeed": 1.8, "startSize": 0.3, "startLifetime": 0.7, "gravityModifier": -0.3,
        "startColor": "#FF7B00", "endColor": "#FFE06600"}])])
    fire["children"].append(sound("FireAlarmSound", "FireAlarm", (-8.2, 2.0, 14.0), 0.8, group="Effects",
                                  minDistance=10, maxDistance=80))
    fire["active"] = False
    default = group("DefaultState", k)
    sizzle = sound("SizzleSound", "KitchenSizzle", (-7.0, 1.2, 13.6), 0.9)
    return group("Kitchen", [default, fire, group("KitchenPlaces", places), fire_place, sizzle], tag="Kitchen")

def bathroom():
    b = []
    for i, x in enumerate([6.2, 8.4, 10.6]):
        b.append(box("Stall%d" % i, "BathroomWall", (x + 1.1, 0.65, 12.6), (0.12, 1.3, 3.2)))
        b.append(cyl("Toilet%d" % i, "Toilet", (x, 0.05, 14.0), 0.7, 0.55))
        b.append(box("Tank%d" % i, "Toilet", (x, 0.6, 14.6), (0.7, 0.8, 0.3)))
    b.append(box("Sink", "Toilet", (11.4, 0.8, 9.6), (0.6, 0.15, 1.2)))
    b.append(box("Mirror", "Mirror", (11.8, 1.3, 9.6), (0.05, 0.7, 1.0)))
    places = [marker("BathroomPoint%d" % i, (x, 0.1, 13.3), (0, 0, 0)) for i, x in enumerate([6.2, 8.4, 10.6])]
    return group("Bathroom", [group("Fixtures", b), group("BathroomPoints", places)], tag="Bathroom")

# ---- outside -------------------------------------------------------------------------------

LANE_X, LANE_Z_BACK, LANE_X_WEST = 15.5, 19.0, -15.5

def drive_in():
    lane = [box("LaneEast", "DriveLane", (LANE_X, 0.03, (LANE_Z_BACK - 8.3) / 2 + 0.0), (4.0, 0.06, LANE_Z_BACK + 8.3 + 2)),
            box("LaneNorth", "DriveLane", ((LANE_X + LANE_X_WEST) / 2, 0.031, LANE_Z_BACK), (LANE_X - LANE_X_WEST + 4, 0.06, 4.0)),
            box("LaneWest", "DriveLane", (LANE_X_WEST, 0.032, (LANE_Z_BACK - 8.3) / 2), (4.0, 0.06, LANE_Z_BACK + 8.3 + 2))]
    for i in range(8):
        lane.append(box("LaneArrow%d" % i, "Marker", (LANE_X, 0.07, -5 + i * 3.2), (0.25, 0.02, 1.2), shadows=False))
    cabin = [box("WindowFrameTop", "WallTrim", (X1 + 0.2, 2.2, 10.2), (0.6, 0.3, 2.4)),
             box("WindowGlass", "Glass", (X1, 1.3, 10.2), (0.08, 1.2, 1.8)),
             box("WindowSill", "CounterTop", (X1 + 0.35, 1.05, 10.2), (0.7, 0.1, 2.0)),
             box("Awning", "Awning", (X1 + 1.0, 2.6, 10.2), (2.0, 0.12, 3.0), rot=(0, 0, -12)),
             box("MenuBoardPost", "Register", (LANE_X + 2.6, 0.8, 4.5), (0.15, 1.6, 0.15)),
             box("MenuBoard", "MenuBoard", (LANE_X + 2.6, 1.9, 4.5), (0.12, 1.2, 1.8)),
             box("MenuBoardSign", "Sign", (LANE_X + 2.52, 2.2, 4.5), (0.05, 0.4, 1.5)),
             group("DriveInSign", [box("Board", "Sign", (0, 0, 0.06), (3.4, 0.9, 0.1)),
                                   text("Label", "DRIVE-IN", (0, 0, -0.01), 0.6, "#E04B3A")], pos=(LANE_X, 3.2, -3.0), rot=(40, 0, 0)),
             box("DriveInSignPost", "Register", (LANE_X + 1.9, 1.5, -3.0), (0.15, 3.0, 0.15)),
             marker("CarStopPoint", (LANE_X, 0, 10.2)),
             marker("FoodBubble", (X1 + 1.2, 3.2, 10.2))]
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
    cx, cz = -26.0, 4.0
    p = [box("PlayMat", "PlaygroundMat", (cx, 0.03, cz), (12, 0.06, 14), shadows=False),
         box("Sandbox", "WoodDark", (cx - 3, 0.15, cz - 4), (4.2, 0.3, 4.2)),
         box("Sand", "Sand", (cx - 3, 0.2, cz - 4), (3.8, 0.3, 3.8), shadows=False),
         # slide: a tower, a ladder and the chute
         box("SlideTower", "SlideBlue", (cx + 2.5, 1.0, cz + 3), (1.6, 2.0, 1.6)),
         box("SlideRoof", "SlideYellow", (cx + 2.5, 2.6, cz + 3), (2.0, 0.2, 2.0)),
         box("SlideChute", "SlideRed", (cx + 2.5, 1.0, cz + 0.6), (1.0, 0.15, 3.4), rot=(-32, 0, 0)),
         # swings
         cyl("SwingPostL", "SlideYellow", (cx - 4.5, 0, cz + 3.5), 0.2, 2.6),
         cyl("SwingPostR", "SlideYellow", (cx - 0.5, 0, cz + 3.5), 0.2, 2.6),
         box("SwingBar", "SlideRed", (cx - 2.5, 2.6, cz + 3.5), (4.2, 0.18, 0.18)),
         box("SwingSeat0", "SlideBlue", (cx - 3.5, 0.7, cz + 3.5), (0.7, 0.08, 0.4)),
         box("SwingSeat1", "SlideBlue", (cx - 1.5, 0.7, cz + 3.5), (0.7, 0.08, 0.4)),
         # seesaw
         box("SeesawBase", "SlideRed", (cx + 2.5, 0.3, cz - 4), (0.5, 0.6, 0.5)),
         box("SeesawPlank", "SlideYellow", (cx + 2.5, 0.62, cz - 4), (0.4, 0.12, 4.0), rot=(10, 0, 0))]
    for i in range(13):
        x = cx - 6 + i
        p.append(box("FenceS%d" % i, "Fence", (x, 0.4, cz - 7), (0.12, 0.8, 0.12)))
        p.append(box("FenceN%d" % i, "Fence", (x, 0.4, cz + 7), (0.12, 0.8, 0.12)))
    p.append(box("FenceRailS", "Fence", (cx, 0.6, cz - 7), (12, 0.1, 0.08)))
    p.append(box("FenceRailN", "Fence", (cx, 0.6, cz + 7), (12, 0.1, 0.08)))
    # Closed at the sides too: passers-by walk round the playground, not through its narrow gaps.
    for i in range(1, 14):
        z = cz - 7 + i
        p.append(box("FenceW%d" % i, "Fence", (cx - 6, 0.4, z), (0.12, 0.8, 0.12)))
        p.append(box("FenceE%d" % i, "Fence", (cx + 6, 0.4, z), (0.12, 0.8, 0.12)))
    p.append(box("FenceRailW", "Fence", (cx - 6, 0.6, cz), (0.08, 0.1, 14)))
    p.append(box("FenceRailE", "Fence", (cx + 6, 0.6, cz), (0.08, 0.1, 14)))
    p.append(marker("PlaygroundArea", (cx, 0, cz)))
    p.append(sound("ChildrenSound", "PlaygroundChildren", (cx, 1.0, cz), 1.0))
    return group("Playground", p)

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
    return group("Restaurant", [lighting(), ground(), floors(), walls(), dining(), counter(), kitchen(), bathroom(),
                                drive_in(), playground(), greenery(), navigation()])

def count(o):
    return 1 + sum(count(c) for c in o.get("children", []))

if __name__ == "__main__":
    root = build()
    with open(OUT, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")
    print("objects:", count(root))
