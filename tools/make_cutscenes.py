#!/usr/bin/env python3
"""Writes the scripted scenes placed in "MainScene" (edit this script, not the JSON):
  resources/Cutscenes/UnluckyCustomer.json   the unlucky-customer gag on the sidewalk west of the
                                             entrance: a customer carrying a tray walks east, trips,
                                             the tray's burger, cup and fries fly apart, an emoji pops up;
  resources/Cutscenes/DeliveryVan.json       the cutscene "delivery_van": a van drives up the
                                             drive-in lane to the window and its driver waves a box
                                             (timeline resources/Cutscenes/DeliveryVanTimeline.json);
and their animation clips, animator controller and materials.

World layout (metres): the street runs east-west at z = -12, the sidewalk at z = -6.6, the
entrance at x = -1; the drive-in lane runs north along x = 15.5 to the window at z = 10.2."""
import json, os

import gen_common as gen

RES = os.path.join(gen.out_root(__doc__), "resources")


def write(path, data):
    full = os.path.join(RES, path + ".json")
    with gen.create(full) as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def tf(pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    return {"position": list(pos), "rotation": list(rot), "scale": list(scale)}


def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), components=None, children=None, oid=None, active=True, layer=None):
    o = {"name": name, "transform": tf(pos, rot, scale)}
    if oid is not None:
        o["id"] = oid
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(name, prim, mat, pos, size, rot=(0, 0, 0), extra=None, oid=None):
    comps = [{"type": "Engine.MeshFilter", "primitive": prim},
             {"type": "Engine.MeshRenderer", "material": "Materials/" + mat}] + (extra or [])
    return obj(name, pos, rot, size, comps, oid=oid)


def clip(length, curves, loop=False):
    return {"$type": "Engine.AnimationClip", "length": length, "loop": loop, "curves": curves}


def curve(path, prop, keys, axes="xyz"):
    return {"path": path, "property": prop, "axes": axes, "keys": [{"time": t, "value": list(v)} for t, v in keys]}


# --- materials --------------------------------------------------------------------------------
for name, color in {"Skin": "#F1C7A0", "ShirtTeal": "#2A9D8F", "Trousers": "#264653", "Tray": "#8D6E63",
                    "Bun": "#E9A23B", "Patty": "#6D3B1F", "Cup": "#E63946", "Fries": "#F4D35E",
                    "Van": "#F7F7F2", "VanStripe": "#3A7BD5", "Parcel": "#C8A26B"}.items():
    write("Materials/" + name, {"$type": "Engine.Material", "color": color})

# --- the unlucky customer ---------------------------------------------------------------------
write("Cutscenes/Anim/CustomerWalk", clip(0.6, [
    curve("Body", "position", [(0, (0, 0, 0)), (0.15, (0, 0.06, 0)), (0.3, (0, 0, 0)), (0.45, (0, 0.06, 0)), (0.6, (0, 0, 0))], "y"),
    curve("Body/LegL", "rotation", [(0, (25, 0, 0)), (0.3, (-25, 0, 0)), (0.6, (25, 0, 0))]),
    curve("Body/LegR", "rotation", [(0, (-25, 0, 0)), (0.3, (25, 0, 0)), (0.6, (-25, 0, 0))]),
    curve("Body/ArmL", "rotation", [(0, (-20, 0, 0)), (0.3, (20, 0, 0)), (0.6, (-20, 0, 0))]),
    curve("Body/ArmR", "rotation", [(0, (20, 0, 0)), (0.3, (-20, 0, 0)), (0.6, (20, 0, 0))])], loop=True))
write("Cutscenes/Anim/CustomerFall", clip(0.6, [
    curve("Body", "rotation", [(0, (0, 0, 0)), (0.15, (-12, 0, 0)), (0.5, (84, 0, 0)), (0.6, (80, 0, 0))]),
    curve("Body", "position", [(0, (0, 0, 0)), (0.5, (0, 0.25, 0.3)), (0.6, (0, 0.25, 0.35))]),
    curve("Body/ArmL", "rotation", [(0, (0, 0, 0)), (0.4, (-150, 0, 0))]),
    curve("Body/ArmR", "rotation", [(0, (0, 0, 0)), (0.4, (-150, 0, 20))]),
    curve("Body/LegL", "rotation", [(0, (0, 0, 0)), (0.4, (-20, 0, 0))]),
    curve("Body/LegR", "rotation", [(0, (0, 0, 0)), (0.4, (10, 0, 0))])]))
write("Cutscenes/Anim/CustomerCarry", clip(1.0, [
    curve("Body/ArmL", "rotation", [(0, (-80, 0, 0)), (1, (-80, 0, 0))]),
    curve("Body/ArmR", "rotation", [(0, (-80, 0, 0)), (1, (-80, 0, 0))])], loop=True))
write("Cutscenes/Anim/UnluckyCustomer", {
    "$type": "Engine.AnimatorController",
    "parameters": [{"name": "fall", "type": "Trigger"}],
    "layers": [
        {"name": "Base", "stateMachine": {"defaultState": "Walk", "states": [
            {"name": "Walk", "clip": "Cutscenes/Anim/CustomerWalk"},
            {"name": "Fall", "clip": "Cutscenes/Anim/CustomerFall"}],
            "anyStateTransitions": [{"destination": "Fall", "duration": 0,
                                     "conditions": [{"mode": "If", "parameter": "fall"}]}]}},
        {"name": "Carry", "defaultWeight": 1, "blendingMode": "Override",
         "stateMachine": {"states": [{"name": "Hold", "clip": "Cutscenes/Anim/CustomerCarry"}]}}]})


def prop(name, oid, pos, parts, size):
    """A tray prop: its meshes and one box collider with a body (kinematic until the explosion)."""
    return obj(name, pos, children=parts, oid=oid, components=[
        {"type": "Engine.Rigidbody", "mass": 0.3, "useGravity": False, "isKinematic": True, "angularDrag": 0.2},
        {"type": "Engine.BoxCollider", "size": list(size)}])


start = (-10.0, 0.0, -7.0)
spot = (-4.5, 0.0, -7.0)
tray_props = [
    prop("Burger", 30, (-0.12, 0.1, 0.0), [
        mesh("BunBottom", "Cylinder", "Bun", (0, 0, 0), (0.26, 0.03, 0.26)),
        mesh("Patty", "Cylinder", "Patty", (0, 0.05, 0), (0.27, 0.025, 0.27)),
        mesh("BunTop", "Sphere", "Bun", (0, 0.1, 0), (0.27, 0.13, 0.27))], (0.27, 0.22, 0.27)),
    prop("Cup", 31, (0.14, 0.16, 0.06), [
        mesh("CupBody", "Cylinder", "Cup", (0, 0, 0), (0.14, 0.14, 0.14))], (0.14, 0.28, 0.14)),
    prop("Fries", 32, (0.14, 0.12, -0.1), [
        mesh("Box", "Cube", "Cup", (0, 0, 0), (0.12, 0.16, 0.06)),
        mesh("Sticks", "Cube", "Fries", (0, 0.1, 0), (0.1, 0.08, 0.04))], (0.12, 0.24, 0.08)),
]
customer = obj("UnluckyCustomer", start, (0, 90, 0), oid=10, active=False, components=[
    {"type": "Engine.Animator", "id": 11, "controller": "Cutscenes/Anim/UnluckyCustomer"},
    {"type": "Engine.NavMeshAgent", "id": 12, "speed": 2.2, "acceleration": 12, "angularSpeed": 360,
     "stoppingDistance": 0.1, "radius": 0.35, "height": 1.8},
    {"type": "Customer_Fall.UnluckyCustomer", "_animator": 11, "_agent": 12, "_destination": 21, "_explosion": 13,
     "_emoji": 40, "_emojiActivationDelay": 0.4, "_trayExplosionDelay": 0.25, "_lifeTime": 8,
     "_fallingParamName": "fall"}], children=[
    obj("Body", children=[
        mesh("Torso", "Capsule", "ShirtTeal", (0, 1.15, 0), (0.55, 0.42, 0.4)),
        mesh("Head", "Sphere", "Skin", (0, 1.78, 0), (0.38, 0.38, 0.38)),
        obj("ArmL", (-0.33, 1.45, 0), children=[mesh("Arm", "Capsule", "ShirtTeal", (0, -0.3, 0), (0.14, 0.32, 0.14))]),
        obj("ArmR", (0.33, 1.45, 0), children=[mesh("Arm", "Capsule", "ShirtTeal", (0, -0.3, 0), (0.14, 0.32, 0.14))]),
        obj("LegL", (-0.13, 0.75, 0), children=[mesh("Leg", "Capsule", "Trousers", (0, -0.37, 0), (0.18, 0.38, 0.18))]),
        obj("LegR", (0.13, 0.75, 0), children=[mesh("Leg", "Capsule", "Trousers", (0, -0.37, 0), (0.18, 0.38, 0.18))]),
    ]),
    # The board is thrown with the food: left behind, it hung in mid-air over the fallen customer.
    obj("Tray", (0, 1.12, 0.5), oid=13, components=[
        {"type": "Customer_Fall.ExplosionForce", "_rigidbodies": [33, 30, 31, 32], "_explosionPos": 14,
         "_explosionRadius": 1.2, "_power": 80}], children=[
        prop("Board", 33, (0, 0, 0), [mesh("BoardTop", "Cube", "Tray", (0, 0, 0), (0.6, 0.04, 0.42))], (0.6, 0.04, 0.42)),
        obj("ExplosionCentre", (0, -0.15, -0.1), oid=14)] + tray_props),
    # The emoji: a bubble over the head, facing the camera.
    obj("Emoji", (0, 2.55, 0), (54, -90, 0), oid=40, active=False, layer=5, components=[
        {"type": "Engine.UI.Canvas", "renderMode": "WorldSpace"}], children=[
        {"name": "Bubble", "layer": 5, "transform": {"$type": "Engine.UI.RectTransform", "sizeDelta": [120, 80],
                                                      "scale": [0.01, 0.01, 0.01]},
         "components": [{"type": "Engine.UI.Image", "color": "#FFFFFFFF"}],
         "children": [{"name": "Face", "layer": 5, "transform": {"$type": "Engine.UI.RectTransform",
                                                                 "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       "components": [{"type": "Engine.UI.Text", "text": "x_x !", "fontSize": 44,
                                       "alignment": "MiddleCenter", "color": "#D62839FF", "raycastTarget": False}]}]}]),
])
# The customer walks on the restaurant's navigation mesh (the sidewalk is part of it). The
# sidewalk has no collider, so a strip of ground under the path, active only while the gag
# plays, is what the tray's props land on.
walkway = obj("Walkway", (0, 0, 0), oid=22, active=False, children=[
    obj("Strip", ((start[0] + spot[0]) / 2, 0.07, start[2]), scale=(9.0, 0.02, 2.4), components=[
        {"type": "Engine.MeshFilter", "primitive": "Cube"},
        {"type": "Engine.MeshRenderer", "material": "Materials/Sidewalk", "castShadows": False},
        {"type": "Engine.BoxCollider"}])])
write("Cutscenes/UnluckyCustomer", obj("UnluckyCustomerScene", components=[
    {"type": "Cutscenes.Unlucky_Customer.UnluckyCustomerScene", "_customer": 10, "_focusPos": 21,
     "_camerafocusOffset": [3.5, 0, -2.5], "_walkway": 22}], children=[
    walkway, obj("Spot", spot, oid=21), customer]))

# --- the delivery van cutscene ----------------------------------------------------------------
lane_x, window_z = 15.5, 10.2
write("Cutscenes/Anim/VanArrives", clip(6.0, [
    curve("Van", "position", [(0, (lane_x, 0, -16)), (3.2, (lane_x, 0, window_z - 0.6)), (3.6, (lane_x, 0, window_z)),
                              (6.0, (lane_x, 0, window_z))]),
    curve("Van/Driver/ArmR", "rotation", [(3.6, (0, 0, 0)), (4.0, (0, 0, -150)), (4.4, (0, 0, -110)), (4.8, (0, 0, -150)),
                                          (5.2, (0, 0, -110)), (5.6, (0, 0, 0))]),
    curve("Van/Parcel", "position", [(0, (1.05, 1.2, 0.4)), (3.6, (1.05, 1.2, 0.4)), (4.6, (1.9, 1.35, 0.4)),
                                     (6.0, (1.9, 1.35, 0.4))])]))
write("Cutscenes/DeliveryVanTimeline", {
    "$type": "Engine.TimelineAsset", "duration": 6.5,
    "tracks": [
        {"name": "Props", "type": "Activation", "clips": [{"start": 0, "duration": 6.5}], "postPlayback": "Inactive"},
        {"name": "Van", "type": "Animation", "clips": [{"start": 0, "duration": 6.0, "clip": "Cutscenes/Anim/VanArrives"}]},
        {"name": "Cues", "type": "Signal", "signals": [{"time": 3.6, "name": "VanAtWindow"}]}]})
van = obj("Van", (lane_x, 0, -16), children=[
    mesh("Body", "Cube", "Van", (0, 1.1, 0), (2.0, 1.8, 4.4)),
    mesh("Stripe", "Cube", "VanStripe", (0, 0.9, 0), (2.02, 0.3, 4.42)),
    mesh("Windshield", "Cube", "CarWindow", (0, 1.55, 2.21), (1.8, 0.6, 0.02)),
    mesh("Wheel0", "Cylinder", "Tyre", (-1.0, 0.38, 1.4), (0.76, 0.15, 0.76), rot=(0, 0, 90)),
    mesh("Wheel1", "Cylinder", "Tyre", (1.0, 0.38, 1.4), (0.76, 0.15, 0.76), rot=(0, 0, 90)),
    mesh("Wheel2", "Cylinder", "Tyre", (-1.0, 0.38, -1.4), (0.76, 0.15, 0.76), rot=(0, 0, 90)),
    mesh("Wheel3", "Cylinder", "Tyre", (1.0, 0.38, -1.4), (0.76, 0.15, 0.76), rot=(0, 0, 90)),
    obj("Driver", (0.55, 1.5, 1.2), children=[
        mesh("Head", "Sphere", "Skin", (0, 0.3, 0), (0.34, 0.34, 0.34)),
        obj("ArmR", (0.25, 0.05, 0), children=[mesh("Arm", "Capsule", "VanStripe", (0.22, 0, 0), (0.12, 0.22, 0.12), rot=(0, 0, 90))])]),
    mesh("Parcel", "Cube", "Parcel", (1.05, 1.2, 0.4), (0.5, 0.4, 0.4))])
write("Cutscenes/DeliveryVan", obj("DeliveryVanCutscene", components=[
    {"type": "Engine.PlayableDirector", "id": 2, "playableAsset": "Cutscenes/DeliveryVanTimeline", "playOnAwake": False,
     "bindings": [{"track": "Props", "object": 3}, {"track": "Van", "object": 3}]},
    {"type": "ZarvoApp.Cutscene.CutsceneController", "_id": "delivery_van", "_timelinePlayer": 2, "_root": 3,
     "_cameraPosition": 4, "_defaultObjectSetIndex": -1, "_alwaysIncludeDefaultSet": True, "_objectSets": [
        {"_description": "the queued cars make way while the van is at the window",
         "_enableOnPlay": [], "_disableOnPlay": []}]}], children=[
    obj("CameraPoint", (lane_x - 2, 0, 6), oid=4),
    obj("Props", oid=3, active=False, children=[van])]))
