#!/usr/bin/env python3
"""Writes the living restaurant's content: resources/Restaurant/Simulation.json (shop, queue,
seats, bathroom, kitchen, fire, spawners, waypoints, cars, playground, seated crowds, the run's
counts and the development overlay) and the character templates under resources/Characters/.

Every place comes from the restaurant's own layout (tools/make_restaurant.py, imported), so moving
a table or the counter there moves its seat or queue here. Characters get a look from
"Characters/Looks/..." at run time (a missing look is logged and left out) and carry a primitive
stand-in body meanwhile. Run it again after editing either script; the JSON is the shipped file."""
import json, math, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_common as gen  # noqa: E402
import make_restaurant as layout  # noqa: E402

RES = os.path.join(gen.REPO, "resources")  # read: what the other generators made so far

# ---- reading the layout ----------------------------------------------------------------------

def walk(o, base=(0.0, 0.0, 0.0), base_yaw=0.0):
    """Yields (object, world position, world yaw) for the tree; the restaurant's groups only turn
    about the vertical axis."""
    t = o.get("transform", {})
    p = t.get("position", [0, 0, 0])
    yaw = t.get("rotation", [0, 0, 0])[1] if len(t.get("rotation", [])) == 3 else 0.0
    c, s = math.cos(math.radians(base_yaw)), math.sin(math.radians(base_yaw))
    world = (base[0] + p[0] * c + p[2] * s, base[1] + p[1], base[2] - p[0] * s + p[2] * c)
    yield o, world, base_yaw + yaw
    for child in o.get("children", []):
        yield from walk(child, world, base_yaw + yaw)

RESTAURANT = layout.build()
PLACES = {}
for o, pos, yaw in walk(RESTAURANT):
    PLACES.setdefault(o["name"], []).append((pos, yaw, o))

def place(name):
    pos, yaw, _ = PLACES[name][0]
    return pos, yaw

def places(prefix):
    out = [(n, v[0][0]) for n, v in PLACES.items() if n.startswith(prefix) and n[len(prefix):].isdigit()]
    return [p for _, p in sorted(out, key=lambda e: int(e[0][len(prefix):]))]

SEATS = [(pos, yaw, o["name"]) for pos, yaw, o in (v[0] for n, v in sorted(PLACES.items()) if n.startswith("Seat") and "_" in n)
         if o.get("tag") == "Seat"]
SEATS.sort(key=lambda s: (s[0][2], s[0][0]))

# ---- object helpers --------------------------------------------------------------------------

_next_id = [1000]

def new_id():
    _next_id[0] += 1
    return _next_id[0]

def r3(v):
    return [round(float(x), 3) for x in v]

def obj(name, pos=(0, 0, 0), yaw=0.0, components=None, children=None, tag=None, active=True, scale=None, oid=None):
    o = {"name": name, "id": oid if oid is not None else new_id()}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if any(pos):
        t["position"] = r3(pos)
    if yaw:
        t["rotation"] = [0, round(yaw, 3), 0]
    if scale:
        t["scale"] = r3(scale)
    if t:
        o["transform"] = t
    o["components"] = components or []
    if children:
        o["children"] = children
    return o

def comp(type_, **fields):
    c = {"type": type_, "id": new_id()}
    c.update(fields)
    return c

def prim(name, shape, material, pos, size, yaw=0.0, shadows=True):
    folder = "Characters/Materials/" if material in BODY_MATERIALS else "Materials/"
    comps = [{"type": "Engine.MeshFilter", "primitive": shape}, {"type": "Engine.MeshRenderer", "material": folder + material}]
    if not shadows:
        comps[1]["castShadows"] = False
    return obj(name, pos, yaw, comps, scale=size)

def rect(anchored=(0, 0), size=(100, 100), anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=None):
    return gen.rect_transform(anchor_min, anchor_max, size, anchored, pivot)

def ui(name, rect_t, components=None, children=None, active=True, oid=None):
    o = {"name": name, "id": oid if oid is not None else new_id(), "layer": 5, "transform": rect_t, "components": components or []}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o

def world_canvas(name, pos, width, height, children, active=True, oid=None):
    """A canvas in the world, `width` x `height` metres (100 canvas units per metre)."""
    r = rect(size=(width * 100, height * 100))
    r["position"] = r3(pos)
    r["scale"] = [0.01, 0.01, 0.01]
    c = ui(name, r, [{"type": "Engine.UI.Canvas", "renderMode": "WorldSpace"}], children, active, oid)
    return c

def food_cloud(picture):
    """The cloud over a till or the drive-in window: the bubble picture with the order in it."""
    return world_canvas("Cloud", (0, 0, 0), 1.4, 1.4, [
        ui("Bubble", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
           [{"type": "Engine.UI.Image", "sprite": "Sprites/Moods/Bubble", "color": "#FFFFFFFF", "preserveAspect": True}]),
        ui(picture, rect(anchor_min=(0.2, 0.22), anchor_max=(0.8, 0.82), size=(0, 0)),
           [{"type": "Engine.UI.Image", "sprite": "Sprites/Moods/" + picture, "color": "#FFFFFFFF", "preserveAspect": True}])])

def loader_bar(name, pos, duration):
    """A bar over a place: the LoaderBar object stays active (its fill runs on it), its graphics hide."""
    fill_id, graphics_id, bar_id = new_id(), new_id(), new_id()
    graphics = world_canvas("Graphics", (0, 0, 0), 1.2, 0.2, [
        ui("Back", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)), [{"type": "Engine.UI.Image", "color": "#2B2B33E6"}]),
        ui("Fill", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(-8, -8)),
           [{"type": "Engine.UI.Image", "id": fill_id, "color": "#6CCB4AFF", "imageType": "Filled",
             "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}])], oid=graphics_id)
    bar = obj(name, pos, 0, [{"type": "UI.LoaderBar", "id": bar_id, "_graphics": graphics_id, "_fill": fill_id,
                              "_duration": duration}, {"type": "UI.CloudBubble"}], [graphics])
    return bar, bar_id

def waypoint_area(name, pos, extents):
    c = comp("Crowd.WaypointArea", Bounds={"center": [0, 0, 0], "size": r3([2 * e for e in extents])})
    return obj(name, pos, 0, [c]), c["id"]

def interaction_point(name, pos, yaw, furniture=None):
    c = comp("AI.InteractionPoint", _furniture=furniture) if furniture else comp("AI.InteractionPoint")
    return obj(name, pos, yaw, [c]), c["id"]

QUEUE_SIDE_OFFSET = 0.3
AGENT_RADIUS = 0.25  # also the radius the restaurant's navigation surface is baked for (MainScene)

def agent(speed=2.7, radius=AGENT_RADIUS, **extra):
    a = {"type": "Engine.NavMeshAgent", "speed": speed, "angularSpeed": 540, "acceleration": 10, "radius": radius,
         "height": 1.8, "stoppingDistance": 0.1}
    a.update(extra)
    return a

def exists(path):
    return os.path.exists(os.path.join(RES, path + ".json"))

def looks(prefix, count):
    """The looks made so far (tools/make_characters.py); run this script again once they land."""
    paths = ["Characters/Looks/%s%d" % (prefix, i) for i in range(count)]
    return {"$type": "Spawner.TemplatesCollection", "_templates": [p for p in paths if exists(p)]}

def placed(path, name):
    """A placed template, or nothing while it is not made yet."""
    return [{"template": path, "name": name, "id": new_id()}] if exists(path) else []

# ---- characters ------------------------------------------------------------------------------

# Colours of the stand-in bodies (the looks bring their own).
BODY_MATERIALS = {"Skin0": "#E8B98F", "Trousers": "#3B4A6B", "Shirt0": "#4FA3D9", "Shirt1": "#F2A03D",
                  "Shirt2": "#8E6BBF", "Shirt3": "#5DBB72", "Uniform": "#F4F1EA"}

def stand_in_body(shirt, height=1.7, cap=None):
    """A person from primitives, feet at the origin, facing +Z."""
    s = height / 1.7
    parts = [prim("Legs", "Cube", "Trousers", (0, 0.42 * s, 0), (0.34 * s, 0.84 * s, 0.22 * s)),
             prim("Body", "Cube", shirt, (0, 1.1 * s, 0), (0.46 * s, 0.56 * s, 0.26 * s)),
             prim("Head", "Sphere", "Skin0", (0, 1.52 * s, 0), (0.3 * s, 0.32 * s, 0.3 * s)),
             prim("Nose", "Cube", "Skin0", (0, 1.5 * s, 0.15 * s), (0.06 * s, 0.06 * s, 0.06 * s), shadows=False)]
    if cap:
        parts.append(prim("Cap", "Cylinder", cap, (0, 1.7 * s, 0), (0.3 * s, 0.05 * s, 0.3 * s)))
    return obj("StandIn", children=parts)

def customer_template():
    tray = obj("StandInTray", (0, 1.0, 0.32), 0, children=[
        prim("Plate", "Cube", "TableRed", (0, 0, 0), (0.42, 0.03, 0.3), shadows=False),
        prim("Burger", "Sphere", "FlowerYellow", (0.08, 0.07, 0), (0.14, 0.09, 0.14), shadows=False),
        prim("Drink", "Cylinder", "Sign", (-0.12, 0.09, 0.02), (0.08, 0.08, 0.08), shadows=False)], active=False)
    burger = obj("StandInBurger", (0.18, 1.05, 0.22), 0, [
        {"type": "Engine.MeshFilter", "primitive": "Sphere"}, {"type": "Engine.MeshRenderer", "material": "Materials/FlowerYellow"}],
        scale=(0.14, 0.09, 0.14), active=False)
    bag = obj("StandInBag", (0.3, 0.62, 0.05), 0, [
        {"type": "Engine.MeshFilter", "primitive": "Cube"}, {"type": "Engine.MeshRenderer", "material": "Materials/Wood"}],
        scale=(0.2, 0.26, 0.14), active=False)
    tray["id"], burger["id"], bag["id"] = 11, 12, 13
    body = stand_in_body("Shirt0")
    body["id"] = 10
    mood = mood_bubble((0, 2.15, 0))
    return obj("Customer", components=[
        {"type": "Spawner.Character", "_templates": looks("Customer", 6), "_standIn": 10},
        agent(),
        {"type": "AI.Customer", "_tray": 11, "_burger": 12, "_burgerPack": 13}],
        children=[body, tray, burger, bag, mood], tag="Customer", oid=1)

def mood_bubble(pos):
    image_id, cloud_id = new_id(), new_id()
    # 1.6 metres across: readable at the game's usual zoom (a half-metre picture was a few pixels).
    cloud = world_canvas("Cloud", (0, 0, 0), 1.6, 1.6, [
        ui("Bubble", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
           [{"type": "Engine.UI.Image", "sprite": "Sprites/Moods/Bubble", "color": "#FFFFFFFF", "preserveAspect": True}]),
        ui("Picture", rect(anchor_min=(0.2, 0.22), anchor_max=(0.8, 0.82), size=(0, 0)),
           [{"type": "Engine.UI.Image", "id": image_id, "color": "#FFFFFFFF", "preserveAspect": True}])], oid=cloud_id)
    return obj("MoodBubble", pos, 0, [
        # A customer looks cross or bored only once it has waited (the waiting pictures).
        {"type": "UI.CustomerMood", "_image": image_id, "_moodCloud": cloud_id,
         "_spritesCollection": "UI/CustomerMoodSprites", "_waitingSprites": "UI/WaitingMoodSprites",
         "_stateUpdateRange": [4, 6]},
        {"type": "UI.CloudBubble"}], [cloud])

CHEERFUL_MOODS = ["Happy", "Hungry", "Love", "Thinking"]
WAITING_MOODS = ["Angry", "Bored"]

def mood_sprites(names=CHEERFUL_MOODS + WAITING_MOODS):
    folder = os.path.join(RES, "Sprites", "Moods")
    present = [n for n in names if os.path.exists(os.path.join(folder, n + ".png"))]
    return {"$type": "UI.SpritesCollection", "_sprites": ["Sprites/Moods/" + n for n in present], "_nullSprite": None}

# The seated crowd's idle motions: the triggers of the looks' seated controller.
SEATED_IDLES = {"type": "Static_Crowd.AudienceCharacter", "_animParameters": ["Talk", "Laugh", "Cheer", "Drink"]}

def person_template(name, prefix, count, shirt, height=1.7, extra_components=None, cap=None):
    body = stand_in_body(shirt, height, cap)
    body["id"] = 10
    comps = [{"type": "Spawner.Character", "_templates": looks(prefix, count), "_standIn": 10}] + (extra_components or [])
    return obj(name, components=comps, children=[body], oid=1)

# ---- the simulation scene part ---------------------------------------------------------------

def till(name, queue, counter, bubble_pos, fx_pos, furniture=None):
    """A Shop: its queue places (place 0 the counter place), purchase bar, food bubble and
    particles. With `furniture` the counter place names the till in the room, and the shop takes
    customers only once that till is built."""
    points, ids = [], []
    for i, (x, y, z) in enumerate(queue):
        # The places keep to the left of the rope line's middle, so a customer sent further ahead
        # than one who is already standing there can walk past on the right.
        p, pid = interaction_point("QueuePlace%d" % i, (x - QUEUE_SIDE_OFFSET, 0, z), 0, furniture if i == 0 else None)
        points.append(p)
        ids.append(pid)
    bar, bar_id = loader_bar("PurchaseBar", (counter[0], 2.2, counter[2] + 0.4), 5.0)
    fx = comp("Engine.ParticleSystem", playOnAwake=False, burstCount=24, startSpeed=3.5, startSize=0.18, startLifetime=0.9,
              startColor="#FFD23F", endColor="#FF8C4200")
    bubble_id = new_id()
    bubble = obj("FoodBubble", bubble_pos, 0, [{"type": "UI.CloudBubble"}], [food_cloud("Burger")], oid=bubble_id)
    shop = comp("Shop.Shop", _particle=fx["id"], _loaderBar=bar_id, _foodBubble=bubble_id, _queuePoints=ids)
    return shop, [obj("QueuePlaces", children=points), bar, bubble, obj("PurchaseParticles", fx_pos, 0, [fx])]

# The second till's counter (the restaurant's "SecondCounter" unit, its till "Register2") and its
# short queue in the aisle in front of it.
SECOND_TILL_X = 0.0
# Its queue runs back diagonally towards the middle aisle, leaving the way along the patio's
# chairs free for those walking to the register beside it.
SECOND_TILL_STEP = (-0.5, -0.9)
# The exit, from the entrance (where customers join a till): the door's east side.
EXIT_OFFSET = (1.3, -0.4)
MAX_WAITING = 6
# Cashiers the counters add with their levels (the registers of tools/make_restaurant.py): the
# till's name, its register, where it stands along the counter, its queue places and its unit.
# Their queues stand closer than the rope line's (a short step up to the till) and run straight
# back into the room; the one beside the second till has two places, a little towards the middle
# aisle, clear of the patio's chairs.
EXTRA_TILLS = [("ThirdTill", "Register3", -7.3, 3, "counter_main", (0.0, -0.9)),
               ("FourthTill", "Register4", -2.5, 5, "counter_main", (0.0, -0.9)),
               ("FifthTill", "Register5", 1.7, 2, "counter_second", (-0.4, -0.9))]
TILLS = []  # filled by shop_and_queue(): the tills and the units that pace them

def shop_and_queue():
    counter, _ = place("CounterPlace")
    shop, children = till("Shop", places("QueuePoint"), counter, place("FoodBubble")[0], place("PurchaseParticles")[0])
    dx = SECOND_TILL_X - counter[0]
    queue2 = [(counter[0] + dx + i * SECOND_TILL_STEP[0], y, counter[2] + i * SECOND_TILL_STEP[1])
              for i, (x, y, z) in enumerate(places("QueuePoint")[:4])]
    shop2, children2 = till("SecondShop", queue2, (counter[0] + dx, 0, counter[2]),
                            (place("FoodBubble")[0][0] + dx,) + tuple(place("FoodBubble")[0][1:]),
                            (place("PurchaseParticles")[0][0] + dx,) + tuple(place("PurchaseParticles")[0][1:]), "Register2")
    # The counters' further cashiers (opened by their levels): each a till with a short queue.
    extra, extra_shops = [], []
    for name, register, x, length, unit, (sx, sz) in EXTRA_TILLS:
        queue = [(x + i * sx, 0.1, counter[2] + i * sz) for i in range(length)]
        s, kids = till(name, queue, (x, 0, counter[2]), (x, 2.6, counter[2] + 1.0), (x, 1.4, counter[2] + 0.6), register)
        extra.append(obj(name, components=[s], children=kids))
        extra_shops.append((s, unit))
    # A newcomer who finds every till full and this many strolling already goes home (a lost sale).
    # Customers walk in from the street to the door, and join a till there.
    entrance = obj("Entrance", (place("EntranceArea")[0][0], 0, place("EntranceArea")[0][2] + 2.0))
    # They leave through the door's east side: coming in, most turn west to the tills, and the
    # two streams passing head-on in the doorway held arrivals up for seconds at the busiest stage.
    exit_pos = entrance["transform"]["position"]
    exit_ = obj("Exit", (exit_pos[0] + EXIT_OFFSET[0], 0, exit_pos[2] + EXIT_OFFSET[1]))
    manager = comp("Shop.ShopManager", _shops=[shop["id"], shop2["id"]] + [s["id"] for s, _ in extra_shops],
                   _maxWaiting=MAX_WAITING, _entrance=entrance["id"], _exit=exit_["id"])
    TILLS[:] = [{"Shop": shop["id"], "Unit": "counter_main"}, {"Shop": shop2["id"], "Unit": "counter_second"}] + \
        [{"Shop": s["id"], "Unit": unit} for s, unit in extra_shops]
    return obj("Shop", components=[shop, manager],
               children=children + [obj("SecondTill", components=[shop2], children=children2)] + extra + [entrance, exit_])

def seat_destination(pos, yaw):
    """Where a customer stands before sitting down: in the aisle north of its chair, facing the
    chair's way (towards the table)."""
    return (pos[0], 0, pos[2] + 0.95), yaw

def cafe():
    seats, seat_ids, static = [], [], []
    for i, (pos, yaw, chair) in enumerate(SEATS):
        dest_pos, dest_yaw = seat_destination(pos, yaw)
        dest_id = new_id()
        # The table tray in front of the chair, shown while a customer eats there.
        tray_id = new_id()
        tray = obj("TableTray", (0, 0.9, 0.55), 0, children=[
            prim("Plate", "Cube", "TableRed", (0, 0, 0), (0.4, 0.03, 0.3), shadows=False),
            prim("Burger", "Sphere", "FlowerYellow", (0.07, 0.07, 0), (0.14, 0.09, 0.14), shadows=False),
            prim("Drink", "Cylinder", "Sign", (-0.12, 0.09, 0.0), (0.08, 0.08, 0.08), shadows=False)], oid=tray_id)
        food = obj("FoodPos", (0, 0.88, 0.55), 0)
        # The chair in the room: a seat is handed out (and a diner shows) only once its row is built.
        seat = comp("AI.Seat", Destination=dest_id, _tray=tray_id, _chair=chair)
        sseat = comp("Static_Crowd.StaticSeat", _foodPos=food["id"], _templatesCollection={
            "$type": "Spawner.TemplatesCollection", "_templates": ["Characters/DinerFood"]})
        seat_ids.append(seat["id"])
        static.append(sseat["id"])
        # The seat faces the chair's way (a diner seated there takes its rotation); its children
        # are placed in its own frame.
        wx, wz = dest_pos[0] - pos[0], dest_pos[2] - pos[2]
        c, s_ = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        seats.append(obj("Seat%d" % i, pos, yaw, [seat, sseat], [
            obj("Destination", (wx * c - wz * s_, 0, wx * s_ + wz * c), dest_yaw - yaw, oid=dest_id), tray, food]))
    cafe_c = comp("AI.Cafe", _seats=seat_ids)
    # A seated crowd on most of the chairs: diners who only eat and chat. The chairs they take are
    # not free for customers, so on a busy day the last free seats run out.
    diners = comp("Static_Crowd.StaticCustomersManager", _amount=40, _characters=["Characters/Diner"], _sphereRadius=1.0,
                  _seats=static, _randomRotation=False)
    DINERS[0] = diners["id"]
    return obj("Cafe", components=[cafe_c, diners], children=seats)

DINERS = [None]  # the seated crowd's manager, filled by cafe()
COOKS = []  # the cooks at the grill's stoves and the unit that paces them, filled by kitchen()

# ---- the pace of the day ---------------------------------------------------------------------

def unit_configs():
    """The units of resources/Balance (an override takes its reference's values it leaves out)."""
    out = {}
    folder = os.path.join(RES, "Balance")
    raw = {}
    for f in sorted(os.listdir(folder)):
        if f.endswith(".json"):
            with open(os.path.join(folder, f)) as fh:
                raw["Balance/" + f[:-5]] = json.load(fh)
    for d in raw.values():
        c = dict(d["_config"])
        if "_reference" in d:
            c = {**raw[d["_reference"]]["_config"], **{k: v for k, v in c.items() if v is not None}}
        out[c["id"]] = c
    return out

def ability(c, level):
    if level <= 0:
        return 0.0
    if c.get("abilityMethod") == "mul":
        return c["abilityStartValue"] * c["abilityStep"] ** (level - 1)
    return c["abilityStartValue"] + c["abilityStep"] * (level - 1)

def busiest_customers_a_minute():
    """The income's customers a minute with every unit at its highest level
    (resources/Economy/Income.json over the units' abilities)."""
    units = unit_configs()
    with open(os.path.join(RES, "Economy", "Income.json")) as f:
        formula = json.load(f)["passengers"]
    top = lambda u: ability(units[u], units[u]["maxLevel"]) if u in units else 0.0
    terms = lambda ts: sum(t["weight"] * top(t["unit"]) for t in ts)
    least = min(l["base"] + terms(l["terms"]) for l in formula["limits"])
    return formula["base"] + least + terms(formula["extras"])

# A visit from the street to the counter, a seat, the bathroom and home takes about this long
# when nobody queues (measured with --trace); the customer pool holds the busiest restaurant's
# customers of one visit, with room for queues.
VISIT_SECONDS = 80.0
POOL_HEADROOM = 1.15

def pool_size():
    return int(math.ceil(busiest_customers_a_minute() * VISIT_SECONDS / 60.0 * POOL_HEADROOM))

def bathroom():
    pts, ids, bars, bar_ids = [], [], [], []
    for i, (x, y, z) in enumerate(places("BathroomPoint")[:2]):
        # A place is used only once its cubicle is built (the bathroom starts for sale).
        p, pid = interaction_point("BathroomPlace%d" % i, (x, 0, z), 180, "Cubicle%d" % i)
        pts.append(p)
        ids.append(pid)
        bar, bar_id = loader_bar("BathroomBar%d" % i, (x, 2.3, z), 8.0)
        bars.append(bar)
        bar_ids.append(bar_id)
    manager = comp("AI.InteractionManager", _points=ids, _loaderBars=bar_ids)
    return obj("BathroomPlaces", components=[manager], children=pts + bars, tag="Bathroom")

def kitchen():
    # Each cook works at a station a new restaurant already has, facing it: the middle stove (where
    # the fire breaks out), the fryer and the prep table.
    stations = [place("KitchenPlace%d" % n) for n in (1, 3, 4)]
    kitchen_places = [pos for pos, _ in stations]
    staff, place_objs, place_ids = [], [], []
    for i, ((x, y, z), yaw) in enumerate(stations):
        p, pid = interaction_point("KitchenPlace%d" % i, (x, 0, z), yaw)
        place_objs.append(p)
        place_ids.append(pid)
    panic_area, panic_id = waypoint_area("KitchenPanicArea", (-6.0, 0, 11.9), (3.5, 0, 0.5))
    # The station's unit sets how fast its cook works (a new grill or fryer of ability 6: normal
    # speed); the prep table belongs to the grill's line.
    station_units = ["kitchen_grill", "kitchen_fryer", "kitchen_grill"]
    for i, pid in enumerate(place_ids):
        cook = comp("AI.Kitchen.KitchenStaff", _point=pid, _panicArea=panic_id, _panicPointsAmount=5)
        COOKS.append({"Staff": cook["id"], "Unit": station_units[i], "BaseAbility": 6.0})
        staff.append({"template": "Characters/KitchenStaff", "name": "Cook%d" % i, "id": new_id(),
                      "transform": {"position": r3(kitchen_places[i][:1] + (0,) + kitchen_places[i][2:])},
                      "components": [cook]})
    stove = kitchen_places[0]
    fire_pos, _ = place("FirePlace")
    flames = comp("Engine.ParticleSystem", playOnAwake=False, loop=True, duration=1.0, burstCount=0, rateOverTime=40,
                  startSpeed=1.8, startSize=0.3, startLifetime=0.7, gravityModifier=-0.3, startColor="#FF7B00",
                  endColor="#FFE06600")
    bar, bar_id = loader_bar("FireBar", (fire_pos[0], 2.4, fire_pos[2]), 4.0)
    # The flames are the looks' fire (its root's particle system drives every emitter of it) when
    # it is made, else a plain emitter; they burn from ActivateFire until a cook puts them out.
    # The smoke and soot stay while the kitchen counts as on fire (the Kitchen's fire look).
    fire_look = placed("Kitchen/FireLook", "FireLook")
    fire_state_id = new_id()
    fire_state = obj("SmokeState", (stove[0], 1.05, stove[2] + 1.0), 0, [], placed("Kitchen/SmokeLook", "SmokeLook"),
                     active=False, oid=fire_state_id)
    fire = comp("AI.Kitchen.Fire", _point=place_ids[0], _fire=fire_look[0]["id"] if fire_look else flames["id"],
                _loaderBar=bar_id)
    fire_obj = obj("Fire", (stove[0], 1.05, stove[2] + 1.0), 0, [fire] if fire_look else [fire, flames], fire_look)
    return obj("KitchenLife", components=[
        comp("AI.Kitchen.Kitchen", _fireState=fire_state_id), comp("Snackora.KitchenFireDrill")],
        children=[obj("KitchenPlaces", children=place_objs), panic_area, fire_state, fire_obj, bar] + staff)

def waypoints_and_spawning():
    dining, _ = place("DiningArea")
    sidewalk, _ = place("SidewalkArea")
    entrance, _ = place("EntranceArea")
    areas = []
    a1, id1 = waypoint_area("DiningStroll", dining, (3.5, 0, 3.0))
    # Strollers pause on the street side of the sidewalk, leaving the side by the planters to
    # those walking past.
    a2, id2 = waypoint_area("SidewalkStroll", (sidewalk[0], 0, sidewalk[2] - 0.7), (14.0, 0, 0.5))
    a3, id3 = waypoint_area("EntranceStroll", entrance, (1.5, 0, 0.6))
    areas += [a1, a2, a3]
    manager = comp("Crowd.WayPointsManager", _areas=[id1, id2, id3])
    west, _ = place("SpawnAreaWest")
    east, _ = place("SpawnAreaEast")
    s1, sid1 = waypoint_area("SpawnWest", west, (4.0, 0, 1.0))
    s2, sid2 = waypoint_area("SpawnEast", east, (4.0, 0, 1.0))
    # At the start two customers are already on the sidewalk a few steps from the door (a new
    # restaurant is not empty for its first quarter minute) and one at each end of the street;
    # then they come at the income's customers a minute (CustomerFlow), from the two ends of the
    # street in turn.
    s3, sid3 = waypoint_area("StartNearDoorWest", (sidewalk[0] - 7.0, 0, sidewalk[2]), (2.0, 0, 0.8))
    s4, sid4 = waypoint_area("StartNearDoorEast", (sidewalk[0] + 5.0, 0, sidewalk[2]), (2.0, 0, 0.8))
    spawn = comp("Spawner.SpawnManager", _spawnAreas=[{"Area": sid1, "Amount": 1}, {"Area": sid2, "Amount": 1},
                                                      {"Area": sid3, "Amount": 1, "AtStartOnly": True},
                                                      {"Area": sid4, "Amount": 1, "AtStartOnly": True}],
                 _respawnArea=sid1, _interval=7.0,
                 _pool={"$type": "Spawner.ObjectPool", "_size": pool_size(),
                        "_templates": {"$type": "Spawner.TemplatesCollection", "_templates": ["Characters/Customer"]}})
    # A till of ability a (the customers a minute it adds to the income) serves a customer in
    # 20 / a seconds (2 s for a new restaurant's till of ability 10); a customer who eats holds a
    # chair about 30 s, walks included.
    flow = comp("Snackora.CustomerFlow", _spawnManager=spawn["id"], _tills=TILLS, _serviceSeconds=20.0,
                _minServiceSeconds=0.4, _diners=DINERS[0], _chairSeconds=30.0, _cooks=COOKS)
    return obj("Waypoints", components=[manager], children=areas), obj("Customers", components=[spawn, flow], children=[s1, s2, s3, s4])

def drive_in():
    path = [p for p in places("CarPathPoint")]
    # Close the loop along the street's near lane, so a lap ends where it began.
    street_z = path[0][2] - 1.5
    loop = [(path[0][0], 0, street_z)] + [(p[0], 0, p[2]) for p in path] + [(path[-1][0], 0, street_z), (path[0][0], 0, street_z)]
    stop, _ = place("CarStopPoint")
    bubble_pos = PLACES["FoodBubble"][1][0]  # the drive-in's (the counter has the first)
    fx_pos = PLACES["BucksParticles"][0][0]
    # The bar and the bubble are children of the window (at the stop, 1 m up): their places are
    # given relative to it, over the window on the restaurant's side.
    cabin_pos = (stop[0], 1.0, stop[2])
    bar, bar_id = loader_bar("DriveInBar", (-2.2, 1.6, 0), 4.0)
    fx = comp("Engine.ParticleSystem", playOnAwake=False, burstCount=18, startSpeed=3.0, startSize=0.2, startLifetime=1.0,
              startColor="#6CCB7A", endColor="#FFE06600")
    bubble_id = new_id()
    local_bubble = tuple(b - c for b, c in zip(bubble_pos, cabin_pos))
    bubble = obj("FoodBubble", local_bubble, 0, [{"type": "UI.CloudBubble"}], [food_cloud("Bag")], oid=bubble_id)
    cabin = obj("DriveInWindow", cabin_pos, 0, [
        comp("Engine.BoxCollider", isTrigger=True, size=[2.5, 2.0, 1.2]),
        comp("Cars.DriveInCabin", _loaderBar=bar_id, _bucksVfx=fx["id"], _foodBubble=bubble_id)],
        [bar, bubble, obj("BucksParticles", (fx_pos[0] - stop[0], fx_pos[1] - 1.0, fx_pos[2] - stop[2]), 0, [fx])])
    length = sum(math.dist(loop[i], loop[i + 1]) for i in range(len(loop) - 1))
    speed = 6.0
    # The pool: enough cars for one lap at the highest level's cars a minute (DriveInTraffic
    # trims their speed and the stop so that a lap holds a whole number of them), one spare.
    top = unit_configs()["drive_in"]
    pool = math.ceil(ability(top, top["maxLevel"]) * length / speed / 60.0) + 1
    cars = []
    colours = ["CarRed", "CarBlue", "CarYellow"]
    for i in range(pool):
        mood_image, mood_cloud = new_id(), new_id()
        mood_id = new_id()
        body = layout.car("StandIn", colours[i % 3], (0, 0, 0), 0)
        body["id"] = new_id()
        ray = obj("RayOrigin", (0, 1.0, 2.9), 0)
        mood = obj("Mood", (0, 2.6, 0), 0, [{"type": "UI.RandomMood", "id": mood_id, "_image": mood_image,
                                             "_moodCloud": mood_cloud, "_spritesCollection": "UI/MoodSprites"},
                                            {"type": "UI.CloudBubble"}], [
            world_canvas("Cloud", (0, 0, 0), 1.6, 1.6, [
                ui("Bubble", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
                   [{"type": "Engine.UI.Image", "sprite": "Sprites/Moods/Bubble", "color": "#FFFFFFFF", "preserveAspect": True}]),
                ui("Picture", rect(anchor_min=(0.2, 0.22), anchor_max=(0.8, 0.82), size=(0, 0)),
                   [{"type": "Engine.UI.Image", "id": mood_image, "color": "#E04B3AFF", "preserveAspect": True}])],
                         active=False, oid=mood_cloud)])
        look = placed("Vehicles/Car%d" % (i % 3), "Look")
        cars.append(obj("Car%d" % i, loop[0], 0, [
            {"type": "Engine.Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "Engine.BoxCollider", "center": [0, 0.8, 0], "size": [1.8, 1.4, 3.6]},
            {"type": "Cars.Car", "_path": {"waypoints": [r3(p) for p in loop], "pathType": "Linear", "lookAhead": 0.01},
             "_duration": speed, "_rayOrigin": ray["id"],
             "_raycastSphereRad": 0.8, "_stoppingDistance": 1.2, "_breakCheckDistance": 3.0, "_breakSpeedRatio": 0.85,
             "_mood": mood_id}], (look or [body]) + [ray, mood], tag="Car", active=False))
    traffic = obj("Traffic", components=[comp("Cars.DriveInTraffic", _cabin=cabin["id"], _cars=[c["id"] for c in cars])],
                  children=cars)
    # Until the drive-in window is bought no car comes round to it.
    switch = comp("AI.FurnitureSwitch", _furniture="WindowGlass", _targets=[cabin["id"], traffic["id"]])
    return obj("DriveInLife", components=[switch], children=[cabin, traffic])

def playground():
    centre, _ = place("PlaygroundArea")
    area, area_id = waypoint_area("RunArea", centre, (4.5, 0, 5.0))
    kids = []
    runner_ids = []
    for i in range(3):
        oid = new_id()
        runner_ids.append(oid)
        kids.append({"template": "Characters/Child", "name": "Runner%d" % i, "id": oid,
                     "transform": {"position": r3((centre[0] - 2 + 2 * i, 0, centre[2] - 1))},
                     "components": [agent(speed=3.2, radius=0.25), {"type": "Playground.RunnerKid", "_area": area_id}]})
    kids.append({"template": "Characters/Child", "name": "Catcher", "id": new_id(),
                 "transform": {"position": r3((centre[0], 0, centre[2] + 2))},
                 "components": [agent(speed=3.0, radius=0.25), {"type": "Playground.Catcher", "_target": runner_ids[0]}]})
    # Parents on the benches along the fence: the second seated crowd.
    benches, bench_ids = [], []
    for i in range(8):
        b = obj("BenchSeat%d" % i, (centre[0] + 7.0, 0, centre[2] - 4.5 + i * 1.3), -90)
        benches.append(b)
        bench_ids.append(b["id"])
    bench_boards = [prim("Bench%d" % j, "Cube", "Wood", (centre[0] + 7.0, 0.4, centre[2] - 3.85 + j * 5.2), (0.6, 0.1, 5.0))
                    for j in range(2)]
    parents = comp("Static_Crowd.AudienceManager", _amount=50, _characters=["Characters/Seated"], _sphereRadius=1.0,
                   _seats=bench_ids, _randomRotation=False)
    # The parents sit on their own object so that they come with the children: while the
    # playground is for sale its benches stay empty.
    crowd = obj("Parents", components=[parents])
    # The children play (and their parents watch) only once the playground's equipment is bought.
    switch = comp("AI.FurnitureSwitch", _furniture="Sandbox", _targets=[k["id"] for k in kids] + [crowd["id"]])
    return obj("PlaygroundLife", components=[switch], children=[area] + kids + benches + bench_boards + [crowd])

def overlay():
    text_id = new_id()
    canvas = ui("SimulationOverlay", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)), [
        {"type": "Engine.UI.Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 20},
        {"type": "Snackora.SimulationOverlay", "_text": text_id}], [
        ui("Panel", rect(anchored=(-20, -120), size=(330, 270), anchor_min=(1, 1), anchor_max=(1, 1), pivot=(1, 1)),
           [{"type": "Engine.UI.Image", "color": "#000000A0", "raycastTarget": False}], [
            ui("Counts", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(-24, -16)),
               [{"type": "Engine.UI.Text", "id": text_id, "text": "", "fontSize": 24, "alignment": "UpperLeft",
                 "color": "#FFFFFFFF", "raycastTarget": False}])])])
    return canvas

def simulation():
    shop, dining = shop_and_queue(), cafe()  # the flow names their tills and diners
    waypoints, customers = waypoints_and_spawning()
    return obj("Simulation", components=[{"type": "AI.RestaurantStats"}], children=[
        waypoints, shop, dining, bathroom(), kitchen(), customers, drive_in(), playground(), overlay()], oid=1)

def write(path, data):
    full = os.path.join(gen.out_root(__doc__), "resources", path)
    with gen.create(full) as f:
        json.dump(data, f, indent=1)
        f.write("\n")

if __name__ == "__main__":
    write("Restaurant/Simulation.json", simulation())
    write("Characters/Customer.json", customer_template())
    write("Characters/KitchenStaff.json", person_template("KitchenStaff", "Staff", 3, "Uniform", cap="Uniform",
                                                          extra_components=[agent(speed=2.7)]))
    write("Characters/Child.json", person_template("Child", "Child", 4, "Shirt1", height=1.15))
    write("Characters/Seated.json", person_template("Seated", "Seated", 4, "Shirt2",
                                                    extra_components=[SEATED_IDLES]))
    write("Characters/Diner.json", person_template("Diner", "Seated", 4, "Shirt3",
                                                   extra_components=[SEATED_IDLES]))
    write("Characters/DinerFood.json", obj("DinerFood", children=[
        prim("Plate", "Cube", "TableRed", (0, 0, 0), (0.4, 0.03, 0.3), shadows=False),
        prim("Burger", "Sphere", "FlowerYellow", (0.07, 0.07, 0), (0.14, 0.09, 0.14), shadows=False)], oid=1))
    write("UI/MoodSprites.json", mood_sprites())
    write("UI/CustomerMoodSprites.json", mood_sprites(CHEERFUL_MOODS))
    write("UI/WaitingMoodSprites.json", mood_sprites(WAITING_MOODS))
    for name, colour in BODY_MATERIALS.items():
        write("Characters/Materials/%s.json" % name, {"$type": "Engine.Material", "color": colour})
    print("seats:", len(SEATS), "queue places:", len(places("QueuePoint")), "customer pool:", pool_size())
