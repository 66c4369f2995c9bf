#!/usr/bin/env python3
"""Writes the restaurant's people, their props, their animations, the cars and the kitchen fire.

  resources/Characters/Looks/<Look>.json          bodies built from primitives (Customer0..5,
                                                  Staff0..2, Child0..3, Seated0..3)
  resources/Characters/Animation/Character.json   the walking people's animator controller
  resources/Characters/Animation/Seated.json      the seated crowd's animator controller
  resources/Characters/Animation/Child.json       the children's: the walking people's, running
                                                  when no bool is on
  resources/Characters/Animation/Clips/*.json     one clip per pose or motion
  resources/Props/*.json                          tray, take-away bag, burger, drink, fries
  resources/Vehicles/Car0..2.json                 the drive-in cars (front is +Z)
  resources/Kitchen/FireLook.json                 flames, glow, embers and smoke over a stove
  resources/Kitchen/SmokeLook.json                soot and a haze of smoke: the kitchen on fire
  resources/Materials/Characters/*.json           the colours all of the above use

Every body shares one rig, so every clip fits every look. Joints (empty objects) carry the
motion and meshes hang below them; the look's height comes from the uniform scale of "Model":

  <Look>                          Animator; feet at y = 0, facing +Z
    Model                         scale = the look's height / 1.7
      Hips                        (0, 0.76, 0): lowered to sit, bobs when walking
        LegL, LegR                hip joints; KneeL, KneeR below them
        Torso                     leans and twists
          Head                    neck joint: face, eyes, hair or cap, the anger and bored marks
          ArmL, ArmR              shoulder joints; ElbowL, ElbowR; HandL, HandR hold the props
    Tray, BurgerPack              the carried props, inactive (the simulation shows them)
    MoodAnchor                    where a mood bubble sits, above the head

Props that belong to a pose (phone, tablet, spatula and pan, extinguisher, money) sit in the
hands at scale 0 and the clips of those poses scale them to 1, so they appear exactly while the
pose plays. Clips key joint rotations in Euler degrees; `aim` turns a direction into the
rotation that points a hanging limb along it.

Run it again after editing; the JSON files are the shipped ones:
  python3 tools/make_characters.py
"""
import json
import math
import os

import gen_common as gen


# ---- colours ------------------------------------------------------------------------------

MATERIALS = {
    # skin
    "SkinPale": "#FBE0CC", "SkinLight": "#F3C9A4", "SkinTan": "#D9A06E", "SkinBrown": "#A8703F", "SkinDark": "#6E4426",
    # hair
    "HairBlack": "#2A211E", "HairBrown": "#6B4226", "HairBlond": "#F2C94C", "HairRed": "#C8512B", "HairGrey": "#C9C9C9",
    # clothes
    "ShirtRed": "#E94F4F", "ShirtBlue": "#3D8BEB", "ShirtGreen": "#45C16A", "ShirtYellow": "#F7C948",
    "ShirtPurple": "#9B5DE5", "ShirtPink": "#FF7AB8", "ShirtOrange": "#FF914D", "ShirtTeal": "#2EC4B6",
    "ShirtWhite": "#F4F4F4",
    "PantsDenim": "#3A5A8C", "PantsDark": "#33363D", "PantsKhaki": "#C9A66B", "PantsGrey": "#8A8F98",
    "PantsRed": "#B8323A",
    "ShoeWhite": "#F0F0F0", "ShoeBrown": "#5A3A22", "ShoeBlack": "#1E1E1E", "ShoeRed": "#E63946",
    "Eye": "#1B1B1F", "Mouth": "#9C3B36",
    # staff uniform
    "Uniform": "#D7263D", "Apron": "#FFFFFF", "ChefHat": "#FFFFFF", "CapBrim": "#B01E30", "NameTag": "#FFD23F",
    # props
    "Tray": "#E04B3A", "TrayPaper": "#FFF3D6", "Bun": "#E5A04B", "BunSeed": "#FFF1C9", "Patty": "#6B3E26",
    "Lettuce": "#6CCB3A", "Cheese": "#FFC93C", "Cup": "#FFFFFF", "CupBand": "#E04B3A", "Straw": "#FFD23F",
    "Fries": "#FFD23F", "FriesBox": "#E04B3A", "Bag": "#C89B6D", "BagLogo": "#E04B3A",
    "Phone": "#22262E", "Screen": "#62D2FF", "Tablet": "#F0F0F0", "Money": "#5CC46E",
    "Spatula": "#B8C2CC", "Pan": "#2E3238", "Extinguisher": "#E01E2B", "Hose": "#1E1E1E", "Spray": "#FFFFFF",
    "AngerMark": "#FF2D2D", "Dots": "#FFFFFF",
    # cars
    "CarRed": "#E63946", "CarBlue": "#3F7FBF", "CarYellow": "#FFB703", "CarWindow": "#BDE0FE", "Tyre": "#222222",
    "Hubcap": "#D0D6DC", "HeadLight": "#FFF6C8", "TailLight": "#FF3B30", "Bumper": "#3A3D42", "Roof": "#F4F4F4",
    # fire
    "Soot": "#3A3330",
}
EMISSIVE = {"Screen": 0.6, "CarWindow": 0.25, "HeadLight": 0.8, "TailLight": 0.7, "AngerMark": 0.6, "Dots": 0.5}
TRANSPARENT = {"Spray": "#FFFFFFB4"}


def mat(name):
    return "Materials/Characters/" + name


# ---- objects ------------------------------------------------------------------------------

def r3(v):
    return [round(float(x), 4) for x in v]


def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), components=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    t = {}
    if any(pos): t["position"] = r3(pos)
    if any(rot): t["rotation"] = r3(rot)
    if tuple(scale) != (1, 1, 1): t["scale"] = r3(scale)
    if t: o["transform"] = t
    if components: o["components"] = components
    if children: o["children"] = children
    return o


def mesh(name, prim, m, pos=(0, 0, 0), size=(1, 1, 1), rot=(0, 0, 0), shadows=True):
    r = {"type": "Engine.MeshRenderer", "material": mat(m)}
    if not shadows:
        r["castShadows"] = False
    return obj(name, pos, rot, size, [{"type": "Engine.MeshFilter", "primitive": prim}, r])


def box(name, m, pos, size, rot=(0, 0, 0), shadows=True):
    return mesh(name, "Cube", m, pos, size, rot, shadows)


def ball(name, m, pos, d, shadows=True):
    dd = d if isinstance(d, (tuple, list)) else (d, d, d)
    return mesh(name, "Sphere", m, pos, dd, shadows=shadows)


def capsule(name, m, centre, d, length, rot=(0, 0, 0)):
    """A capsule `length` m long end to end (the built-in one is 2 m) and `d` m thick."""
    dd = d if isinstance(d, (tuple, list)) else (d, d)
    return mesh(name, "Capsule", m, centre, (dd[0], length / 2, dd[1]), rot)


def cylinder(name, m, centre, d, length, rot=(0, 0, 0), shadows=True):
    dd = d if isinstance(d, (tuple, list)) else (d, d)
    return mesh(name, "Cylinder", m, centre, (dd[0], length / 2, dd[1]), rot, shadows)


def group(name, children, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), components=None, active=True):
    return obj(name, pos, rot, scale, components, children, active)


HIDDEN = (0, 0, 0)  # the scale of a pose prop while its pose does not play

# ---- the rig ------------------------------------------------------------------------------

HIP_Y = 0.76
HIP_X = 0.11
THIGH, SHIN = 0.37, 0.35
WAIST_Y = 0.04
SHOULDER = (0.27, 0.47, 0.0)  # from the waist
UPPER_ARM, FOREARM = 0.27, 0.24
NECK_Y = 0.55                   # from the waist
REF_HEIGHT = 1.7

M = "Model"
HIPS = M + "/Hips"
TORSO = HIPS + "/Torso"
HEAD = TORSO + "/Head"
ARM_L, ARM_R = TORSO + "/ArmL", TORSO + "/ArmR"
ELBOW_L, ELBOW_R = ARM_L + "/ElbowL", ARM_R + "/ElbowR"
HAND_L, HAND_R = ELBOW_L + "/HandL", ELBOW_R + "/HandR"
LEG_L, LEG_R = HIPS + "/LegL", HIPS + "/LegR"
KNEE_L, KNEE_R = LEG_L + "/KneeL", LEG_R + "/KneeR"


def leg(side, look):
    sx = -1 if side == "L" else 1
    shoe = [box("Shoe", look["shoes"], (0, -SHIN + 0.01, 0.05), (0.15, 0.09, 0.27))]
    knee = group("Knee" + side, [capsule("Shin", look["pants"], (0, -SHIN / 2, 0), 0.15, SHIN + 0.02)] + shoe,
                 pos=(0, -THIGH, 0))
    return group("Leg" + side, [capsule("Thigh", look["pants"], (0, -THIGH / 2, 0), 0.18, THIGH + 0.1), knee],
                 pos=(sx * HIP_X, 0, 0))


def pose_props(side, look):
    """Props in a hand that a pose shows by scaling them up."""
    if side == "R":
        return [
            group("Phone", [box("Body", "Phone", (0, 0, 0), (0.075, 0.14, 0.02)),
                            box("Screen", "Screen", (0, 0.005, 0.011), (0.06, 0.11, 0.004), shadows=False)],
                  pos=(0, -0.06, 0.02), scale=HIDDEN),
            group("Money", [box("Note", "Money", (0, 0, 0), (0.16, 0.02, 0.09)),
                            box("Note2", "Money", (0.01, 0.015, 0.005), (0.16, 0.02, 0.09), rot=(0, 12, 0))],
                  pos=(0, -0.07, 0.05), scale=HIDDEN),
            group("Spatula", [cylinder("Handle", "Pan", (0, -0.08, 0), 0.03, 0.2),
                              box("Blade", "Spatula", (0, -0.2, 0.04), (0.1, 0.01, 0.12))],
                  pos=(0, -0.04, 0.02), scale=HIDDEN),
            group("Extinguisher", [cylinder("Tank", "Extinguisher", (0, -0.02, 0), 0.17, 0.42),
                                   cylinder("Valve", "Hose", (0, 0.22, 0), 0.06, 0.06),
                                   cylinder("Nozzle", "Hose", (0, 0.18, 0.16), 0.05, 0.3, rot=(90, 0, 0)),
                                   group("Spray", [capsule("Jet", "Spray", (0, 0.35, 0), (0.2, 0.2), 0.7)],
                                         pos=(0, 0.18, 0.3), rot=(90, 0, 0), scale=HIDDEN)],
                  pos=(0, -0.04, -0.2), rot=(90, 0, 0), scale=HIDDEN),
        ]
    return [
        group("Tablet", [box("Body", "Tablet", (0, 0, 0), (0.3, 0.02, 0.22)),
                         box("Screen", "Screen", (0, 0.011, 0), (0.26, 0.004, 0.18), shadows=False)],
              pos=(0.1, -0.05, 0.06), scale=HIDDEN),
        group("Pan", [cylinder("Dish", "Pan", (0, 0, 0.2), 0.32, 0.04),
                      cylinder("Handle", "Pan", (0, 0, 0.02), 0.04, 0.22, rot=(90, 0, 0)),
                      group("Patty", [cylinder("Meat", "Patty", (0, 0, 0), 0.18, 0.04)], pos=(0, 0.04, 0.2))],
              pos=(0, -0.03, 0.0), scale=HIDDEN),
    ]


def arm(side, look):
    sx = -1 if side == "L" else 1
    hand = group("Hand" + side, [ball("Palm", look["skin"], (0, 0, 0), 0.12)] + pose_props(side, look),
                 pos=(0, -FOREARM, 0))
    fore_m = look["skin"] if look.get("shortSleeves") else look["shirt"]
    elbow = group("Elbow" + side, [capsule("Forearm", fore_m, (0, -FOREARM / 2, 0), 0.105, FOREARM + 0.06), hand],
                  pos=(0, -UPPER_ARM, 0))
    return group("Arm" + side, [capsule("UpperArm", look["shirt"], (0, -UPPER_ARM / 2, 0), 0.125, UPPER_ARM + 0.08), elbow],
                 pos=(sx * SHOULDER[0], SHOULDER[1], SHOULDER[2]), rot=(0, 0, sx * 4))


def head(look):
    hs = look.get("headScale", 1.0)
    skin, hair = look["skin"], look.get("hairColour", "HairBlack")
    d = 0.34 * hs
    cy = d / 2 + 0.01
    parts = [cylinder("Neck", skin, (0, 0.02, 0), 0.12, 0.08),
             ball("Face", skin, (0, cy, 0), d),
             ball("EyeL", "Eye", (-0.07 * hs, cy + 0.03 * hs, 0.148 * hs), 0.05 * hs, shadows=False),
             ball("EyeR", "Eye", (0.07 * hs, cy + 0.03 * hs, 0.148 * hs), 0.05 * hs, shadows=False),
             ball("Nose", skin, (0, cy - 0.01 * hs, 0.17 * hs), (0.05 * hs, 0.05 * hs, 0.05 * hs), shadows=False),
             box("Mouth", "Mouth", (0, cy - 0.07 * hs, 0.152 * hs), (0.08 * hs, 0.015 * hs, 0.02 * hs), shadows=False)]
    style = look.get("hair", "short")
    top = cy + d / 2
    if style == "short":
        parts.append(ball("Hair", hair, (0, cy + 0.05 * hs, -0.02 * hs), (d * 1.06, d * 0.8, d * 1.04)))
    elif style == "long":
        parts.append(ball("Hair", hair, (0, cy + 0.04 * hs, -0.03 * hs), (d * 1.1, d * 0.86, d * 1.06)))
        parts.append(capsule("HairBack", hair, (0, cy - 0.1 * hs, -0.1 * hs), (d * 0.95, d * 0.5), d * 1.0))
    elif style == "bun":
        parts.append(ball("Hair", hair, (0, cy + 0.05 * hs, -0.02 * hs), (d * 1.06, d * 0.8, d * 1.04)))
        parts.append(ball("Bun", hair, (0, top + 0.02, -0.06 * hs), d * 0.45))
    elif style == "spiky":
        parts.append(ball("Hair", hair, (0, cy + 0.06 * hs, -0.02 * hs), (d * 1.04, d * 0.75, d * 1.02)))
        for i, (x, z, rz, rx) in enumerate([(-0.07, 0.02, 20, 10), (0.0, 0.05, 0, 15), (0.07, 0.02, -20, 10), (0, -0.07, 0, -20)]):
            parts.append(box("Spike%d" % i, hair, (x * hs, top - 0.01, z * hs), (0.07 * hs, 0.12 * hs, 0.07 * hs), rot=(rx, 0, rz)))
    elif style == "bald":
        parts.append(ball("Hair", hair, (0, cy - 0.01, -0.05 * hs), (d * 1.04, d * 0.6, d * 0.9)))
    if look.get("cap") == "chef":
        parts.append(cylinder("CapBand", "ChefHat", (0, top - 0.03, 0), d * 0.96, 0.08))
        parts.append(ball("Cap", "ChefHat", (0, top + 0.09, 0), (d * 1.15, d * 0.7, d * 1.15)))
    elif look.get("cap") == "visor":
        parts.append(ball("Cap", "Uniform", (0, top - 0.06, 0), (d * 1.08, d * 0.6, d * 1.08)))
        parts.append(box("CapBrim", "CapBrim", (0, top - 0.07, d * 0.55), (d * 0.8, 0.025, d * 0.42)))
    elif look.get("cap") == "baseball":
        parts.append(ball("Cap", look["capColour"], (0, top - 0.06, 0), (d * 1.08, d * 0.6, d * 1.08)))
        parts.append(box("CapBrim", look["capColour"], (0, top - 0.07, d * 0.55), (d * 0.8, 0.025, d * 0.42)))
    if look.get("glasses"):
        for sx in (-1, 1):
            parts.append(box("Lens%s" % ("L" if sx < 0 else "R"), "Eye", (sx * 0.07 * hs, cy + 0.03 * hs, 0.162 * hs),
                             (0.085 * hs, 0.06 * hs, 0.012), shadows=False))
        parts.append(box("Bridge", "Eye", (0, cy + 0.04 * hs, 0.166 * hs), (0.06 * hs, 0.012, 0.012), shadows=False))
    if look.get("beard"):
        parts.append(ball("Beard", look["beard"], (0, cy - 0.085 * hs, 0.09 * hs), (d * 0.62, d * 0.36, d * 0.5)))
    # Marks of the waiting poses, shown by their clips.
    parts.append(group("AngerMark", [box("Bar%d" % i, "AngerMark", (0, 0, 0), (0.07, 0.24, 0.07), rot=(0, 0, 45 + 90 * i),
                                         shadows=False) for i in range(2)],
                       pos=(0.17 * hs, top + 0.1, 0.05), scale=HIDDEN))
    parts.append(group("BoredDots", [group("Dot%d" % i, [ball("Ball", "Dots", (0, 0, 0), 0.1, shadows=False)],
                                           pos=(-0.14 + 0.14 * i, 0, 0), scale=HIDDEN) for i in range(3)],
                       pos=(0, top + 0.2, 0)))
    return group("Head", parts, pos=(0, NECK_Y, 0))


def torso(look):
    w = look.get("width", 1.0)
    belly = look.get("belly", 0.0)
    parts = [capsule("Chest", look["shirt"], (0, 0.27, 0), (0.46 * w, 0.29 * w + belly * 0.5), 0.62)]
    if belly > 0:
        parts.append(ball("Belly", look["shirt"], (0, 0.2, 0.06 + belly * 0.3), (0.42 * w, 0.4, 0.3 + belly)))
    if look.get("apron"):
        parts.append(box("Apron", "Apron", (0, 0.1, 0.14 * w + 0.02 + belly * 0.5), (0.38 * w, 0.5, 0.02)))
        parts.append(box("ApronBib", "Apron", (0, 0.38, 0.13 * w + 0.02 + belly * 0.3), (0.26 * w, 0.22, 0.02)))
        parts.append(box("NameTag", "NameTag", (0.1, 0.44, 0.15 * w + 0.03), (0.08, 0.04, 0.01), shadows=False))
    if look.get("skirt"):
        parts.append(cylinder("Skirt", look["skirt"], (0, -0.06, 0), (0.5 * w, 0.36 * w), 0.26))
    if look.get("backpack"):
        parts.append(box("Backpack", look["backpack"], (0, 0.3, -0.2 * w - belly * 0.2), (0.34 * w, 0.4, 0.16)))
        parts.append(box("BackpackPocket", look["backpack"], (0, 0.2, -0.29 * w - belly * 0.2), (0.24 * w, 0.16, 0.05)))
    parts += [head(look), arm("L", look), arm("R", look)]
    return group("Torso", parts, pos=(0, WAIST_Y, 0))


def hips(look):
    w = look.get("width", 1.0)
    return group("Hips", [box("Pelvis", look["pants"], (0, 0.0, 0), (0.38 * w, 0.18, 0.25 * w)),
                          leg("L", look), leg("R", look), torso(look)], pos=(0, HIP_Y, 0))


def burger(name="Burger", pos=(0, 0, 0), size=1.0):
    s = size
    return group(name, [cylinder("BunBottom", "Bun", (0, 0.02 * s, 0), 0.2 * s, 0.04 * s),
                        cylinder("Patty", "Patty", (0, 0.055 * s, 0), 0.21 * s, 0.035 * s),
                        box("Cheese", "Cheese", (0, 0.075 * s, 0), (0.17 * s, 0.01 * s, 0.17 * s), rot=(0, 45, 0)),
                        cylinder("Lettuce", "Lettuce", (0, 0.085 * s, 0), 0.22 * s, 0.012 * s),
                        ball("BunTop", "Bun", (0, 0.1 * s, 0), (0.2 * s, 0.1 * s, 0.2 * s)),
                        ball("Seed", "BunSeed", (0.03 * s, 0.148 * s, 0.02 * s), (0.025 * s, 0.01 * s, 0.015 * s), shadows=False)],
                 pos=pos)


def drink(name="Drink", pos=(0, 0, 0)):
    return group(name, [cylinder("Cup", "Cup", (0, 0.09, 0), (0.12, 0.12), 0.18),
                        cylinder("Band", "CupBand", (0, 0.1, 0), (0.125, 0.125), 0.05, shadows=False),
                        cylinder("Lid", "CupBand", (0, 0.185, 0), (0.13, 0.13), 0.01, shadows=False),
                        cylinder("Straw", "Straw", (0.02, 0.25, 0), (0.02, 0.02), 0.14, rot=(0, 0, -10))], pos=pos)


def fries(name="Fries", pos=(0, 0, 0)):
    sticks = [box("Stick%d" % i, "Fries", (-0.04 + 0.027 * i, 0.15 + 0.015 * (i % 2), 0), (0.02, 0.1, 0.02),
                  rot=(0, 0, -8 + 4 * i), shadows=False) for i in range(4)]
    return group(name, [box("Box", "FriesBox", (0, 0.06, 0), (0.12, 0.13, 0.06))] + sticks, pos=pos)


def tray_model():
    return [box("Board", "Tray", (0, 0, 0), (0.62, 0.03, 0.42)),
            box("Paper", "TrayPaper", (0.02, 0.017, 0), (0.46, 0.005, 0.32), shadows=False),
            burger("TrayBurger", (-0.12, 0.017, 0.02)),
            drink("TrayDrink", (0.16, 0.017, 0.06)),
            fries("TrayFries", (0.12, 0.017, -0.1))]


def bag_model():
    return [box("Bag", "Bag", (0, -0.12, 0), (0.24, 0.26, 0.15)),
            box("Logo", "BagLogo", (0, -0.1, 0.077), (0.12, 0.1, 0.005), shadows=False),
            box("Fold", "Bag", (0, 0.02, 0), (0.24, 0.03, 0.1))]


def character(name, look):
    s = look["height"] / REF_HEIGHT
    shoulder_y = (HIP_Y + WAIST_Y + SHOULDER[1]) * s
    hand_y = shoulder_y - (UPPER_ARM + FOREARM + 0.04) * s
    # The tray rides at the hands of the carry pose; the bag hangs from the right hand and
    # swings about the shoulder like the arm does.
    tray = group("Tray", [group("TrayModel", tray_model(), pos=(0, 1.02 * s, 0.36 * s), scale=(s, s, s))], active=False)
    bag = group("BurgerPack", [group("BagModel", bag_model(), pos=(0, hand_y - shoulder_y, 0.02))],
                pos=(SHOULDER[0] * s + 0.04, shoulder_y, 0), active=False)
    top = (HIP_Y + WAIST_Y + NECK_Y + 0.36 * look.get("headScale", 1.0)) * s
    held_burger = group("Burger", [burger("BurgerModel", (0, 0, 0), 0.9)], pos=(0, -0.08, 0.06), active=False)
    model = group("Model", [hips(look)], scale=(s, s, s))
    # The burger eaten at the table: in the right hand, inactive (the eating state shows it).
    add_to_hand(model, "HandR", held_burger)
    # Children (the lively looks) run on the playground: their controller runs when no bool is on.
    default = "Characters/Animation/Child" if look.get("lively") else "Characters/Animation/Character"
    controller = look.get("controller", default)
    animator = {"type": "Engine.Animator", "controller": controller}
    if look.get("lively"):
        # Short legs step faster to keep up: the whole animation runs quicker in proportion.
        animator["speed"] = round(REF_HEIGHT / look["height"], 2)
    return group(name, [model, tray, bag, group("MoodAnchor", [], pos=(0, top + 0.45, 0))], components=[
        animator,
        {"type": "Engine.NavMeshModifier", "ignoreFromBuild": True}])


def add_to_hand(node, hand, child):
    if node.get("name") == hand:
        node["children"].append(child)
        return True
    return any(add_to_hand(c, hand, child) for c in node.get("children", []))


# Adults are 1.55 to 1.85 m tall; children about 1.1 m with bigger heads.
LOOKS = {
    "Customer0": {"height": 1.72, "skin": "SkinLight", "hair": "short", "hairColour": "HairBrown", "shirt": "ShirtBlue",
                  "pants": "PantsDenim", "shoes": "ShoeWhite"},
    "Customer1": {"height": 1.64, "skin": "SkinBrown", "hair": "long", "hairColour": "HairBlack", "shirt": "ShirtYellow",
                  "pants": "PantsDark", "shoes": "ShoeRed", "skirt": "ShirtPurple", "width": 0.92},
    "Customer2": {"height": 1.84, "skin": "SkinTan", "hair": "bald", "hairColour": "HairGrey", "shirt": "ShirtGreen",
                  "pants": "PantsKhaki", "shoes": "ShoeBrown", "belly": 0.12, "width": 1.12, "glasses": True,
                  "beard": "HairGrey"},
    "Customer3": {"height": 1.58, "skin": "SkinPale", "hair": "bun", "hairColour": "HairRed", "shirt": "ShirtPink",
                  "pants": "PantsGrey", "shoes": "ShoeWhite", "width": 0.9, "shortSleeves": True},
    "Customer4": {"height": 1.76, "skin": "SkinDark", "hair": "spiky", "hairColour": "HairBlack", "shirt": "ShirtOrange",
                  "pants": "PantsDenim", "shoes": "ShoeBlack", "shortSleeves": True, "backpack": "ShirtBlue"},
    "Customer5": {"height": 1.68, "skin": "SkinLight", "hair": "short", "hairColour": "HairBlond", "shirt": "ShirtTeal",
                  "pants": "PantsDark", "shoes": "ShoeWhite", "cap": "baseball", "capColour": "ShirtRed"},
    "Staff0": {"height": 1.74, "skin": "SkinTan", "hair": "short", "hairColour": "HairBlack", "shirt": "Uniform",
               "pants": "PantsDark", "shoes": "ShoeBlack", "cap": "chef", "apron": True},
    "Staff1": {"height": 1.66, "skin": "SkinPale", "hair": "long", "hairColour": "HairBlond", "shirt": "Uniform",
               "pants": "PantsDark", "shoes": "ShoeBlack", "cap": "visor", "apron": True, "width": 0.92},
    "Staff2": {"height": 1.8, "skin": "SkinDark", "hair": "bald", "hairColour": "HairBlack", "beard": "HairBlack", "shirt": "Uniform",
               "pants": "PantsDark", "shoes": "ShoeBlack", "cap": "chef", "apron": True, "belly": 0.08, "width": 1.08},
    "Child0": {"lively": True, "height": 1.08, "headScale": 1.3, "skin": "SkinLight", "hair": "spiky", "hairColour": "HairBlond",
               "shirt": "ShirtRed", "pants": "PantsDenim", "shoes": "ShoeWhite", "width": 0.95, "shortSleeves": True,
               "backpack": "ShirtYellow"},
    "Child1": {"lively": True, "height": 1.02, "headScale": 1.32, "skin": "SkinBrown", "hair": "bun", "hairColour": "HairBlack",
               "shirt": "ShirtPurple", "pants": "PantsKhaki", "shoes": "ShoeRed", "width": 0.95, "skirt": "ShirtPink"},
    "Child2": {"lively": True, "height": 1.14, "headScale": 1.26, "skin": "SkinPale", "hair": "short", "hairColour": "HairRed",
               "shirt": "ShirtGreen", "pants": "PantsGrey", "shoes": "ShoeBlack", "width": 0.95, "cap": "baseball",
               "capColour": "ShirtBlue"},
    "Child3": {"lively": True, "height": 0.98, "headScale": 1.34, "skin": "SkinDark", "hair": "short", "hairColour": "HairBlack",
               "shirt": "ShirtYellow", "pants": "PantsRed", "shoes": "ShoeWhite", "width": 0.95, "shortSleeves": True},
    "Seated0": {"height": 1.7, "skin": "SkinTan", "hair": "long", "hairColour": "HairBrown", "shirt": "ShirtRed",
                "pants": "PantsDenim", "shoes": "ShoeWhite", "controller": "Characters/Animation/Seated"},
    "Seated1": {"height": 1.78, "skin": "SkinPale", "hair": "short", "hairColour": "HairBlack", "shirt": "ShirtBlue",
                "pants": "PantsKhaki", "shoes": "ShoeBrown", "controller": "Characters/Animation/Seated", "glasses": True},
    "Seated2": {"height": 1.62, "skin": "SkinDark", "hair": "bun", "hairColour": "HairBlack", "shirt": "ShirtWhite",
                "pants": "PantsGrey", "shoes": "ShoeBlack", "controller": "Characters/Animation/Seated", "shortSleeves": True},
    "Seated3": {"height": 1.74, "skin": "SkinLight", "hair": "bald", "hairColour": "HairGrey", "shirt": "ShirtPurple",
                "pants": "PantsDark", "shoes": "ShoeWhite", "controller": "Characters/Animation/Seated", "belly": 0.1},
}

# ---- clips --------------------------------------------------------------------------------


def aim(dx, dy, dz):
    """Euler degrees (x, y, 0) that turn a limb hanging along -Y to point along (dx, dy, dz)."""
    n = math.sqrt(dx * dx + dy * dy + dz * dz)
    dx, dy, dz = dx / n, dy / n, dz / n
    theta = -math.degrees(math.acos(max(-1.0, min(1.0, -dy))))
    psi = math.degrees(math.atan2(dx, dz)) if abs(dx) + abs(dz) > 1e-6 else 0.0
    return (theta, psi, 0.0)


PATH = {"Hips": HIPS, "Torso": TORSO, "Head": HEAD, "ArmL": ARM_L, "ArmR": ARM_R, "ElbowL": ELBOW_L, "ElbowR": ELBOW_R,
        "HandL": HAND_L, "HandR": HAND_R, "LegL": LEG_L, "LegR": LEG_R, "KneeL": KNEE_L, "KneeR": KNEE_R,
        "Phone": HAND_R + "/Phone", "Money": HAND_R + "/Money", "Spatula": HAND_R + "/Spatula",
        "Extinguisher": HAND_R + "/Extinguisher", "Spray": HAND_R + "/Extinguisher/Spray",
        "Tablet": HAND_L + "/Tablet", "Pan": HAND_L + "/Pan", "Patty": HAND_L + "/Pan/Patty",
        "AngerMark": HEAD + "/AngerMark", "Dot0": HEAD + "/BoredDots/Dot0", "Dot1": HEAD + "/BoredDots/Dot1",
        "Dot2": HEAD + "/BoredDots/Dot2", "Tray": "Tray", "BurgerPack": "BurgerPack"}
SHOWN = (1, 1, 1)


def clip(length, frames, loop=True):
    """frames: [(time, {(joint, property): value})]. Every channel named in any frame gets a key
    in every frame: a frame that leaves it out repeats the value of the frame before it (the
    first frame's value for the first). A looping clip ends on its first frame's values."""
    frames = sorted(frames, key=lambda f: f[0])
    channels = []
    for _, f in frames:
        for k in f:
            if k not in channels:
                channels.append(k)
    curves = []
    for ch in channels:
        last = next(f[ch] for _, f in frames if ch in f)
        keys = []
        for t, f in frames:
            last = f.get(ch, last)
            keys.append({"time": round(t, 4), "value": r3(last)})
        if loop and frames[-1][0] < length:
            keys.append({"time": round(length, 4), "value": keys[0]["value"]})
        joint, prop = ch
        curves.append({"path": PATH[joint], "property": prop, "keys": keys})
    return {"$type": "Engine.AnimationClip", "length": length, "loop": loop, "curves": curves}


def rot(**joints):
    return {(j, "rotation"): v for j, v in joints.items()}


def hips_at(y, x=0.0, z=0.0):
    return {("Hips", "position"): (x, y, z)}


def show(*props):
    return {(p, "scale"): SHOWN for p in props}


def merge(*dicts):
    out = {}
    for d in dicts:
        out.update(d)
    return out


def walk_frames(period, stride, knee, arm_swing, bob, lean, arms_up=None):
    """One walking or running cycle: left foot forward at 0, right foot forward at half."""
    h = period / 2
    q = period / 4
    frames = []
    for i, t in enumerate([0, q, h, h + q]):
        # i: 0 left forward, 1 passing, 2 right forward, 3 passing
        lf = [-stride, 0, stride, 0][i]
        kl = [5, knee * 0.3, 15, knee][i]
        kr = [15, knee, 5, knee * 0.3][i]
        y = HIP_Y - (0.015 if i % 2 == 0 else -bob)
        f = merge(rot(LegL=(lf, 0, 0), LegR=(-lf, 0, 0), KneeL=(kl, 0, 0), KneeR=(kr, 0, 0),
                      Torso=(lean, [-5, 0, 5, 0][i], 0), Head=(-lean * 0.5, [4, 0, -4, 0][i], 0)),
                  hips_at(y))
        if arms_up is None:
            a = [arm_swing, 0, -arm_swing, 0][i]
            f.update(rot(ArmL=(a, 0, -4), ArmR=(-a, 0, 4), ElbowL=(-10 - max(0, -a) * 0.6, 0, 0),
                         ElbowR=(-10 - max(0, a) * 0.6, 0, 0)))
            # The take-away bag swings with the right arm.
            f[("BurgerPack", "rotation")] = (-a, 0, 0)
        else:
            f.update(arms_up(i))
        frames.append((t, f))
    return frames


def panic_arms(i):
    # Arms thrown up and flailing, alternating.
    s = [1, 0, -1, 0][i]
    return merge(rot(ArmL=(-165 + 15 * s, 0, -30 - 15 * s), ArmR=(-165 - 15 * s, 0, 30 - 15 * s),
                     ElbowL=(-25 - 15 * s, 0, 0), ElbowR=(-25 + 15 * s, 0, 0)))


SIT = merge(hips_at(0.6, 0, -0.05), rot(LegL=(-88, 0, -3), LegR=(-88, 0, 3), KneeL=(88, 0, 0), KneeR=(88, 0, 0)))


def character_clips():
    c = {}
    # Standing still with every flag off: breathing, a slow weight shift.
    c["Idle"] = clip(3.0, [
        (0.0, merge(hips_at(HIP_Y), rot(Torso=(0, 0, 0), Head=(0, 0, 0), ArmL=(0, 0, -5), ArmR=(0, 0, 5),
                                        ElbowL=(-8, 0, 0), ElbowR=(-8, 0, 0)))),
        (1.5, merge(hips_at(HIP_Y - 0.01), rot(Torso=(3, 0, 0), Head=(-3, 0, 0), ArmL=(3, 0, -7), ArmR=(3, 0, 7),
                                               ElbowL=(-12, 0, 0), ElbowR=(-12, 0, 0))))])
    c["Walk"] = clip(0.6, walk_frames(0.6, 33, 55, 38, 0.03, 4))
    # Running in a panic: quick long strides, arms flailing over the head, head shaking.
    panic = walk_frames(0.4, 45, 85, 0, 0.06, 14, arms_up=panic_arms)
    for i, (t, f) in enumerate(panic):
        f[("Head", "rotation")] = (-10, [25, 0, -25, 0][i], 0)
    c["Panic"] = clip(0.4, panic)
    # Eating at a table: seated, the right hand takes bites, the head chews.
    c["Eat"] = clip(1.8, [
        (0.0, merge(SIT, rot(Torso=(10, 0, 0), Head=(5, 0, 0), ArmR=(0, -90, 60), ElbowR=(-15, 0, 0),
                             ArmL=(0, 90, -60), ElbowL=(-15, 0, 0)))),
        (0.5, merge(rot(ArmR=(-50, -90, 70), ElbowR=(-110, 0, 0), Head=(-5, 0, 0), Torso=(14, 0, 0)))),
        (0.75, merge(rot(Head=(8, 0, 0)))),
        (0.95, merge(rot(Head=(-4, 0, 0)))),
        (1.15, merge(rot(Head=(8, 0, 0), ArmR=(-45, -90, 68), ElbowR=(-100, 0, 0)))),
        (1.4, merge(rot(ArmR=(0, -90, 60), ElbowR=(-15, 0, 0), Head=(5, 0, 0), Torso=(10, 0, 0))))])
    # Buying at the counter: the right hand holds out the money, the left points at the menu.
    c["Buy"] = clip(1.6, [
        (0.0, merge(show("Money"), rot(ArmR=aim(0.05, -0.25, 1), ElbowR=(-20, 0, 0), ArmL=aim(-0.25, 0.45, 1),
                                       ElbowL=(-10, 0, 0), Head=(-18, 8, 0), Torso=(4, -8, 0)))),
        (0.4, rot(ArmR=aim(0.05, 0.05, 1), ElbowR=(-10, 0, 0), ArmL=aim(-0.1, 0.35, 1), Head=(-22, -4, 0))),
        (0.8, rot(ArmR=aim(0.05, -0.25, 1), ElbowR=(-20, 0, 0), ArmL=aim(-0.35, 0.5, 1), Head=(-15, 12, 0))),
        (1.2, rot(ArmR=aim(0.05, 0.05, 1), ElbowR=(-10, 0, 0), ArmL=aim(-0.15, 0.4, 1), Head=(-20, 0, 0)))])
    # Working something at waist height (a machine, a till): both hands press in turn.
    c["Interact"] = clip(0.8, [
        (0.0, rot(ArmL=(-45, 10, 0), ElbowL=(-55, 0, 0), ArmR=(-30, -10, 0), ElbowR=(-35, 0, 0), Torso=(10, 0, 0),
                  Head=(15, 0, 0))),
        (0.4, rot(ArmL=(-30, 10, 0), ElbowL=(-35, 0, 0), ArmR=(-45, -10, 0), ElbowR=(-55, 0, 0), Torso=(10, 0, 0),
                  Head=(15, 0, 0)))])
    # Texting: head bent over the phone held in both hands, thumbs tapping.
    c["Texting"] = clip(0.6, [
        (0.0, merge(show("Phone"), rot(Head=(32, 0, 0), Torso=(6, 0, 0), ArmR=(-22, -28, 0), ElbowR=(-95, 0, 0),
                                       ArmL=(-22, 28, 0), ElbowL=(-95, 0, 0), HandR=(-40, 0, 0)))),
        (0.15, rot(ElbowR=(-103, 0, 0), ElbowL=(-92, 0, 0))),
        (0.3, rot(ElbowR=(-95, 0, 0), ElbowL=(-100, 0, 0), Head=(34, 3, 0))),
        (0.45, rot(ElbowR=(-100, 0, 0), ElbowL=(-94, 0, 0)))])
    # On the phone: the right hand holds it to the ear, the left hand talks, the head tilts.
    c["OnPhone"] = clip(2.4, [
        (0.0, merge(show("Phone"), rot(ArmR=(-110, 50, -30), ElbowR=(-130, 0, 0), HandR=(0, 0, 0), Head=(0, 10, -12),
                                       ArmL=(-35, 0, -10), ElbowL=(-60, 0, 0), Torso=(0, 8, 0)),
                    hips_at(HIP_Y, 0.0))),
        (0.6, merge(rot(ArmL=(-60, 20, -15), ElbowL=(-40, 0, 0), Head=(5, 20, -14)))),
        (1.2, merge(rot(ArmL=(-30, -10, -25), ElbowL=(-80, 0, 0), Head=(-5, 0, -10), Torso=(0, -6, 0)),
                    hips_at(HIP_Y, 0.02))),
        (1.8, merge(rot(ArmL=(-70, 15, -10), ElbowL=(-30, 0, 0), Head=(5, -15, -14), Torso=(0, 2, 0))))])
    # Using a tablet: the left arm holds it flat, the right hand swipes across it.
    c["Tablet"] = clip(1.2, [
        (0.0, merge(show("Tablet"), rot(ArmL=(-30, 12, 0), ElbowL=(-70, 0, 0), HandL=(-15, 0, 0),
                                        ArmR=(-42, -12, 0), ElbowR=(-60, 0, 0), Head=(28, 0, 0), Torso=(6, 0, 0)))),
        (0.5, rot(ArmR=(-42, -38, 0), ElbowR=(-65, 0, 0), Head=(28, -6, 0))),
        (0.7, rot(ArmR=(-48, -30, 0), ElbowR=(-55, 0, 0))),
        (1.0, rot(ArmR=(-42, -12, 0), ElbowR=(-60, 0, 0), Head=(28, 0, 0)))])
    # Standing and waiting calmly: hands behind the back, looking around.
    c["Standing"] = clip(4.0, [
        (0.0, merge(hips_at(HIP_Y, 0.0), rot(ArmL=(22, 20, -8), ElbowL=(-55, 0, 0), ArmR=(22, -20, 8), ElbowR=(-55, 0, 0),
                                             Head=(0, 0, 0), Torso=(-2, 0, 0)))),
        (1.0, merge(hips_at(HIP_Y, 0.025), rot(Head=(-5, 45, 0), Torso=(-2, 8, 0)))),
        (2.0, merge(hips_at(HIP_Y, 0.0), rot(Head=(0, 0, 0), Torso=(-2, 0, 0)))),
        (3.0, merge(hips_at(HIP_Y, -0.025), rot(Head=(-5, -45, 0), Torso=(-2, -8, 0))))])
    # Angry in the queue: fists shaking, a foot stamping, a red mark over the head.
    c["Angry"] = clip(0.6, [
        (0.0, merge(show("AngerMark"), rot(ArmL=(-55, 25, -20), ElbowL=(-110, 0, 0), ArmR=(-55, -25, 20),
                                           ElbowR=(-95, 0, 0), Torso=(12, 0, -4), Head=(-8, -12, 0),
                                           LegR=(-25, 0, 0), KneeR=(35, 0, 0)))),
        (0.15, merge({("AngerMark", "scale"): (1.4, 1.4, 1.4)}, rot(ElbowL=(-90, 0, 0), ElbowR=(-115, 0, 0), Head=(-8, 12, 0)))),
        (0.3, merge(rot(ArmL=(-55, 25, -20), ElbowL=(-110, 0, 0), ElbowR=(-95, 0, 0), Torso=(12, 0, 4), Head=(-8, -12, 0),
                        LegR=(0, 0, 0), KneeR=(0, 0, 0)), {("AngerMark", "scale"): SHOWN})),
        (0.45, merge({("AngerMark", "scale"): (1.4, 1.4, 1.4)}, rot(ElbowL=(-90, 0, 0), ElbowR=(-115, 0, 0), Head=(-8, 12, 0))))])
    # Bored in the queue: slumped, head rolling, a yawn with a hand at the mouth, "..." over the head.
    dots = lambda a, b, d: {("Dot0", "scale"): (a,) * 3, ("Dot1", "scale"): (b,) * 3, ("Dot2", "scale"): (d,) * 3}
    c["Bored"] = clip(4.0, [
        (0.0, merge(dots(0, 0, 0), hips_at(HIP_Y - 0.02), rot(Torso=(14, 0, 0), Head=(28, 0, 12), ArmL=(-8, 0, -2), ArmR=(-8, 0, 2),
                                                              ElbowL=(-5, 0, 0), ElbowR=(-5, 0, 0)))),
        (0.6, merge(dots(1, 0, 0))),
        (1.2, merge(dots(1, 1, 0), rot(Head=(28, 0, -12), ArmL=(8, 0, -2), ArmR=(8, 0, 2)))),
        (1.8, merge(dots(1, 1, 1), rot(Torso=(14, 0, 0), Head=(25, 0, 0), ArmR=(-8, 0, 2), ElbowR=(-5, 0, 0)))),
        (2.4, merge(rot(Torso=(-6, 0, 0), Head=(-30, 0, 0), ArmR=(-50, -90, 70), ElbowR=(-110, 0, 0)))),
        (3.2, merge(rot(Torso=(-6, 0, 0), Head=(-30, 0, 0), ArmR=(-50, -90, 70), ElbowR=(-110, 0, 0)))),
        (3.7, merge(dots(0, 0, 0), rot(Torso=(14, 0, 0), Head=(28, 0, 12), ArmR=(-8, 0, 2), ElbowR=(-5, 0, 0))))])
    # Waiting in the bathroom: knees together, hopping from foot to foot, hands clasped low.
    c["Bathroom"] = clip(0.8, [
        (0.0, merge(hips_at(HIP_Y - 0.02), rot(LegL=(-5, 0, -9), LegR=(-30, 0, 9), KneeL=(10, 0, 0), KneeR=(55, 0, 0),
                                               ArmL=(-20, 30, 0), ElbowL=(-35, 0, 0), ArmR=(-20, -30, 0), ElbowR=(-35, 0, 0),
                                               Torso=(12, 0, 6), Head=(0, 35, 0)))),
        (0.2, merge(hips_at(HIP_Y + 0.04), rot(LegL=(-5, 0, -9), LegR=(-5, 0, 9), KneeL=(10, 0, 0), KneeR=(10, 0, 0)))),
        (0.4, merge(hips_at(HIP_Y - 0.02), rot(LegL=(-30, 0, -9), LegR=(-5, 0, 9), KneeL=(55, 0, 0), KneeR=(10, 0, 0),
                                               Torso=(12, 0, -6), Head=(0, -35, 0)))),
        (0.6, merge(hips_at(HIP_Y + 0.04), rot(LegL=(-5, 0, -9), LegR=(-5, 0, 9), KneeL=(10, 0, 0), KneeR=(10, 0, 0))))])
    # Cooking: the left hand shakes the pan (the patty flips), the right flips with the spatula.
    c["Cooking"] = clip(1.0, [
        (0.0, merge(show("Pan", "Spatula"), rot(ArmL=(-50, 15, 0), ElbowL=(-45, 0, 0), HandL=(0, 0, 0),
                                                ArmR=(-55, -10, 0), ElbowR=(-80, 0, 0), Head=(22, 0, 0), Torso=(8, 0, 0),
                                                Patty=(0, 0, 0)),
                    {("Patty", "position"): (0, 0.04, 0.2)})),
        (0.25, merge(rot(ArmL=(-62, 15, 0), ElbowL=(-35, 0, 0), ArmR=(-70, -15, 0), ElbowR=(-40, 0, 0), Patty=(180, 0, 0),
                         Head=(15, 0, 0)),
                     {("Patty", "position"): (0, 0.32, 0.2)})),
        (0.5, merge(rot(ArmL=(-50, 15, 0), ElbowL=(-45, 0, 0), ArmR=(-55, -10, 0), ElbowR=(-80, 0, 0), Patty=(360, 0, 0),
                        Head=(22, 0, 0)),
                    {("Patty", "position"): (0, 0.04, 0.2)})),
        (0.75, merge(rot(ArmL=(-45, 18, 0), ElbowL=(-50, 0, 0), ArmR=(-50, -25, 0), ElbowR=(-85, 0, 0), Patty=(360, 0, 0),
                         Torso=(8, 6, 0))))])
    # Fighting the fire: a wide stance, the extinguisher in both hands, sweeping the spray.
    spray = lambda s: {("Spray", "scale"): (s, s * 1.3, s)}
    c["FightingFire"] = clip(1.2, [
        (0.0, merge(show("Extinguisher"), spray(1.0),
                    rot(LegL=(-15, 0, -12), LegR=(10, 0, 12), KneeL=(20, 0, 0), KneeR=(10, 0, 0),
                        ArmR=(-48, -12, 0), ElbowR=(-35, 0, 0), ArmL=(-60, 32, 0), ElbowL=(-50, 0, 0), HandR=(0, 0, 0),
                        Torso=(12, -22, 0), Head=(12, -10, 0)),
                    hips_at(HIP_Y - 0.06))),
        (0.3, merge(spray(1.25), rot(Torso=(12, 0, 0), Head=(12, 0, 0)))),
        (0.6, merge(spray(1.0), rot(Torso=(12, 22, 0), Head=(12, 10, 0)))),
        (0.9, merge(spray(1.25), rot(Torso=(12, 0, 0), Head=(12, 0, 0))))])
    # The carry layer: forearms level in front of the body, under the tray.
    carry = rot(ArmL=(-22, -10, 0), ElbowL=(-72, 0, 0), ArmR=(-22, 10, 0), ElbowR=(-72, 0, 0))
    c["Carry"] = clip(1.0, [(0.0, carry)])
    return c


def seated_clips():
    c = {}
    base = merge(SIT, rot(Torso=(4, 0, 0), Head=(0, 0, 0), ArmL=(-30, 12, 0), ElbowL=(-50, 0, 0), ArmR=(-30, -12, 0),
                          ElbowR=(-50, 0, 0)))
    c["Sit"] = clip(3.0, [(0.0, base), (1.5, rot(Torso=(7, 0, 0), Head=(4, 10, 0)))])
    # Talking with the hands.
    c["Talk"] = clip(2.0, [(0.0, base),
                           (0.4, rot(ArmR=(-65, -20, 20), ElbowR=(-60, 0, 0), Head=(-5, 20, 0))),
                           (0.8, rot(ArmR=(-50, -10, 30), ElbowR=(-90, 0, 0), ArmL=(-55, 20, -15), Head=(0, 25, 0))),
                           (1.3, rot(ArmR=(-65, -20, 20), ElbowR=(-50, 0, 0), ArmL=(-30, 12, 0), Head=(-5, 15, 0))),
                           (2.0, base)], loop=False)
    # Laughing: leaning back, head thrown back, shoulders shaking.
    c["Laugh"] = clip(1.6, [(0.0, base),
                            (0.3, rot(Torso=(-14, 0, 0), Head=(-25, 0, 0), ArmL=(-40, 25, 0), ElbowL=(-100, 0, 0))),
                            (0.5, rot(Torso=(-10, 0, 0), Head=(-20, 0, 0))),
                            (0.7, rot(Torso=(-14, 0, 0), Head=(-25, 0, 0))),
                            (0.9, rot(Torso=(-10, 0, 0), Head=(-20, 0, 0))),
                            (1.6, base)], loop=False)
    # Cheering: both arms thrown up.
    c["Cheer"] = clip(1.4, [(0.0, base),
                            (0.3, merge(rot(ArmL=(-170, 0, -20), ElbowL=(-10, 0, 0), ArmR=(-170, 0, 20), ElbowR=(-10, 0, 0),
                                            Head=(-15, 0, 0)), hips_at(0.66, 0, -0.05))),
                            (0.6, merge(rot(ArmL=(-160, 0, -30), ArmR=(-160, 0, 30)), hips_at(0.6, 0, -0.05))),
                            (0.9, merge(rot(ArmL=(-170, 0, -20), ArmR=(-170, 0, 20)), hips_at(0.66, 0, -0.05))),
                            (1.4, base)], loop=False)
    # Drinking: the right hand goes to the mouth, the head tips back.
    c["Drink"] = clip(1.8, [(0.0, base),
                            (0.5, rot(ArmR=(-50, -90, 70), ElbowR=(-110, 0, 0), Head=(-15, 0, 0))),
                            (1.2, rot(ArmR=(-52, -90, 72), ElbowR=(-112, 0, 0), Head=(-20, 0, 0))),
                            (1.8, base)], loop=False)
    return c


# ---- controllers --------------------------------------------------------------------------

# Parameter, state, clip; earlier parameters win when several are on at once.
STATES = [
    ("isPanicking", "Panic"),
    ("FightingFire", "FightingFire"),
    ("inBathroom", "Bathroom"),
    ("isEating", "Eat"),
    ("isBuying", "Buy"),
    ("isCooking", "Cooking"),
    ("isInteracting", "Interact"),
    ("isWalking", "Walk"),
    ("isAngry", "Angry"),
    ("isBored", "Bored"),
    ("isTexting", "Texting"),
    ("isOnPhone", "OnPhone"),
    ("isUsingTablet", "Tablet"),
    ("isStanding", "Standing"),
]
# The behaviour types a state carries (registered by the simulation), by state name: the
# eating state shows the burger in the customer's hand while it plays.
STATE_BEHAVIOURS = {"Eat": ["AI.EatStateBehaviour"]}
FADE = 0.2
CLIPS = "Characters/Animation/Clips/"


def character_controller(rest="Idle", rest_clip="Idle"):
    """One state per bool; with none on, the `rest` state plays `rest_clip`."""
    params = [{"name": p, "type": "Bool"} for p, _ in sorted(STATES, key=lambda s: PARAM_ORDER.index(s[0]))]
    states = [{"name": rest, "clip": CLIPS + rest_clip}]
    any_state = []
    for i, (param, state) in enumerate(STATES):
        s = {"name": state, "clip": CLIPS + state,
             "transitions": [{"destination": rest, "duration": FADE, "conditions": [{"mode": "IfNot", "parameter": param}]}]}
        if state in STATE_BEHAVIOURS:
            s["behaviours"] = STATE_BEHAVIOURS[state]
        states.append(s)
        # The state of the first parameter that is on: this one when it is on and none before it.
        conditions = [{"mode": "If", "parameter": param}] + [{"mode": "IfNot", "parameter": p} for p, _ in STATES[:i]]
        any_state.append({"destination": state, "duration": FADE, "conditions": conditions})
    carry = {"name": "Carry", "defaultWeight": 0, "blendingMode": "Override",
             "stateMachine": {"defaultState": "Carry", "states": [{"name": "Carry", "clip": CLIPS + "Carry"}]}}
    return {"$type": "Engine.AnimatorController", "parameters": params, "layers": [
        {"name": "Base", "stateMachine": {"defaultState": rest, "states": states, "anyStateTransitions": any_state}},
        carry]}


# The order the parameters are listed in the controller.
PARAM_ORDER = ["isWalking", "isEating", "isBuying", "isInteracting", "isTexting", "isOnPhone", "isUsingTablet",
               "isStanding", "isAngry", "isBored", "inBathroom", "isPanicking", "isCooking", "FightingFire"]
SEATED_TRIGGERS = ["Talk", "Laugh", "Cheer", "Drink"]


def seated_controller():
    states = [{"name": "Sit", "clip": CLIPS + "Seated/Sit"}]
    for t in SEATED_TRIGGERS:
        states.append({"name": t, "clip": CLIPS + "Seated/" + t,
                       "transitions": [{"destination": "Sit", "duration": 0.25, "hasExitTime": True, "exitTime": 0.95}]})
    any_state = [{"destination": t, "duration": 0.25, "conditions": [{"mode": "If", "parameter": t}]} for t in SEATED_TRIGGERS]
    return {"$type": "Engine.AnimatorController", "parameters": [{"name": t, "type": "Trigger"} for t in SEATED_TRIGGERS],
            "layers": [{"name": "Base", "stateMachine": {"defaultState": "Sit", "states": states,
                                                         "anyStateTransitions": any_state}}]}


# ---- cars ---------------------------------------------------------------------------------

def wheel(name, pos, d=0.7, w=0.28):
    return group(name, [cylinder("Tyre", "Tyre", (0, 0, 0), d, w, rot=(0, 0, 90)),
                        cylinder("Hubcap", "Hubcap", (math.copysign(w / 2 + 0.005, pos[0]), 0, 0), d * 0.5, 0.02,
                                 rot=(0, 0, 90), shadows=False)], pos=pos)


def driver(skin, hair, pos):
    return group("Driver", [ball("Head", skin, (0, 0, 0), 0.3), ball("Hair", hair, (0, 0.05, -0.02), (0.32, 0.24, 0.31))],
                 pos=pos)


def car(kind, paint):
    """Front towards +Z, wheels on the ground, about 4 m long."""
    parts = []
    if kind == "compact":
        parts += [box("Body", paint, (0, 0.6, 0), (1.8, 0.6, 3.8)),
                  box("Cabin", paint, (0, 1.12, -0.25), (1.62, 0.5, 2.0)),
                  box("Roof", paint, (0, 1.4, -0.3), (1.5, 0.08, 1.7)),
                  box("Windshield", "CarWindow", (0, 1.1, 0.76), (1.48, 0.46, 0.06), rot=(-25, 0, 0)),
                  box("RearWindow", "CarWindow", (0, 1.1, -1.26), (1.48, 0.42, 0.06), rot=(20, 0, 0)),
                  box("WindowL", "CarWindow", (-0.815, 1.12, -0.25), (0.02, 0.4, 1.7)),
                  box("WindowR", "CarWindow", (0.815, 1.12, -0.25), (0.02, 0.4, 1.7)),
                  driver("SkinTan", "HairBrown", (-0.4, 1.12, 0.1))]
        wheels = [(-0.9, 0.35, 1.25), (0.9, 0.35, 1.25), (-0.9, 0.35, -1.25), (0.9, 0.35, -1.25)]
        front, back = 1.9, -1.9
    elif kind == "suv":
        parts += [box("Body", paint, (0, 0.75, 0), (1.95, 0.75, 4.2)),
                  box("Cabin", paint, (0, 1.45, -0.35), (1.85, 0.7, 2.9)),
                  box("Roof", paint, (0, 1.82, -0.35), (1.75, 0.06, 2.7)),
                  box("RoofRackL", "Bumper", (-0.7, 1.9, -0.35), (0.06, 0.06, 2.4)),
                  box("RoofRackR", "Bumper", (0.7, 1.9, -0.35), (0.06, 0.06, 2.4)),
                  box("Windshield", "CarWindow", (0, 1.45, 1.12), (1.7, 0.6, 0.06), rot=(-15, 0, 0)),
                  box("WindowL", "CarWindow", (-0.93, 1.48, -0.35), (0.02, 0.5, 2.6)),
                  box("WindowR", "CarWindow", (0.93, 1.48, -0.35), (0.02, 0.5, 2.6)),
                  box("Spare", "Tyre", (0, 0.95, -2.15), (0.7, 0.7, 0.15)),
                  driver("SkinDark", "HairBlack", (-0.45, 1.45, 0.5))]
        wheels = [(-0.95, 0.4, 1.4), (0.95, 0.4, 1.4), (-0.95, 0.4, -1.4), (0.95, 0.4, -1.4)]
        front, back = 2.1, -2.1
    else:  # pickup
        parts += [box("Body", paint, (0, 0.68, 0), (1.9, 0.6, 4.6)),
                  box("Cabin", paint, (0, 1.3, 0.55), (1.8, 0.7, 1.6)),
                  box("Windshield", "CarWindow", (0, 1.3, 1.36), (1.64, 0.56, 0.06), rot=(-18, 0, 0)),
                  box("WindowL", "CarWindow", (-0.905, 1.33, 0.55), (0.02, 0.46, 1.3)),
                  box("WindowR", "CarWindow", (0.905, 1.33, 0.55), (0.02, 0.46, 1.3)),
                  box("BedFloor", "Bumper", (0, 1.0, -1.2), (1.7, 0.04, 2.0)),
                  box("BedSideL", paint, (-0.9, 1.15, -1.2), (0.1, 0.35, 2.1)),
                  box("BedSideR", paint, (0.9, 1.15, -1.2), (0.1, 0.35, 2.1)),
                  box("Tailgate", paint, (0, 1.15, -2.25), (1.9, 0.35, 0.1)),
                  box("Crate", "Bag", (0.2, 1.25, -1.0), (0.7, 0.5, 0.6)),
                  box("RoofSign", "Roof", (0, 1.78, 0.5), (0.8, 0.22, 0.3)),
                  driver("SkinLight", "HairRed", (-0.42, 1.32, 0.6))]
        wheels = [(-0.95, 0.4, 1.5), (0.95, 0.4, 1.5), (-0.95, 0.4, -1.5), (0.95, 0.4, -1.5)]
        front, back = 2.3, -2.3
    parts += [box("BumperFront", "Bumper", (0, 0.4, front + 0.05), (1.85, 0.22, 0.14)),
              box("BumperBack", "Bumper", (0, 0.4, back - 0.05), (1.85, 0.22, 0.14)),
              box("HeadLightL", "HeadLight", (-0.62, 0.7, front + 0.01), (0.34, 0.16, 0.04), shadows=False),
              box("HeadLightR", "HeadLight", (0.62, 0.7, front + 0.01), (0.34, 0.16, 0.04), shadows=False),
              box("TailLightL", "TailLight", (-0.66, 0.72, back - 0.01), (0.28, 0.14, 0.04), shadows=False),
              box("TailLightR", "TailLight", (0.66, 0.72, back - 0.01), (0.28, 0.14, 0.04), shadows=False)]
    parts += [wheel("Wheel%d" % i, p, 0.8 if kind != "compact" else 0.7) for i, p in enumerate(wheels)]
    return parts


CARS = [("compact", "CarRed"), ("suv", "CarBlue"), ("pickup", "CarYellow")]


def car_template(i):
    kind, paint = CARS[i]
    return group("Car%d" % i, car(kind, paint) + [group("MoodAnchor", [], pos=(0, 2.8, 0.5))],
                 components=[{"type": "Engine.NavMeshModifier", "ignoreFromBuild": True}])


# ---- the kitchen fire -----------------------------------------------------------------------

def particle_system(**fields):
    ps = {"type": "Engine.ParticleSystem", "playOnAwake": True, "loop": True, "duration": 1.0, "burstCount": 0}
    ps.update(fields)
    return ps


def fire_look():
    """Flames licking up from a stove top at the origin, their bright core, a warm glow, embers and
    a column of smoke, all particles: the flames are the root's particle system, the others its
    children, so playing, stopping or clearing the root's system does the same to the whole fire
    and nothing of it outlasts the flames."""
    core = obj("FlameCore", (0, 0.05, 0), components=[particle_system(
        rateOverTime=35, startSpeed=1.1, startSize=0.24, startLifetime=0.5, gravityModifier=-0.2, startColor="#FFE45C",
        endColor="#FF8A0000", shapeRadius=0.3, spreadAngle=12, maxParticles=40, endSizeScale=0.4)])
    glow = obj("Glow", (0, 0.08, 0), components=[particle_system(
        rateOverTime=10, startSpeed=0.08, startSize=1.2, startLifetime=0.6, gravityModifier=0.0, startColor="#FF6A0070",
        endColor="#FF6A0000", shapeRadius=0.2, spreadAngle=5, maxParticles=10, endSizeScale=1.3)])
    embers = obj("Embers", (0, 0.3, 0), components=[particle_system(
        rateOverTime=10, startSpeed=2.6, startSize=0.06, startLifetime=1.2, gravityModifier=-0.05, startColor="#FFB347",
        endColor="#FF3D0000", shapeRadius=0.4, spreadAngle=30, maxParticles=30)])
    smoke = obj("Smoke", (0, 0.9, 0), components=[particle_system(
        rateOverTime=12, startSpeed=1.0, startSize=0.45, startLifetime=2.8, gravityModifier=-0.04, startColor="#4A4444C8",
        endColor="#9A969600", shapeRadius=0.3, spreadAngle=14, maxParticles=50, endSizeScale=3.0)])
    flames = particle_system(rateOverTime=55, startSpeed=1.6, startSize=0.34, startLifetime=0.75, gravityModifier=-0.25,
                             startColor="#FF5A00", endColor="#FFD04000", shapeRadius=0.45, spreadAngle=18,
                             maxParticles=80, endSizeScale=0.35)
    return group("FireLook", [glow, core, embers, smoke],
                 components=[flames, {"type": "Engine.NavMeshModifier", "ignoreFromBuild": True}])


def smoke_look():
    """The kitchen after a fire broke out, for as long as it counts as on fire: soot on the stove
    top at the origin and a thin haze of smoke that keeps rising once the flames are out."""
    soot = cylinder("Soot", "Soot", (0, 0.01, 0), (1.6, 1.2), 0.01, shadows=False)
    haze = obj("Haze", (0, 0.4, 0), components=[particle_system(
        rateOverTime=5, startSpeed=0.6, startSize=0.4, startLifetime=3.5, gravityModifier=-0.03, startColor="#5A5454A0",
        endColor="#A0A0A000", shapeRadius=0.35, spreadAngle=10, maxParticles=24, endSizeScale=3.5)])
    return group("SmokeLook", [soot, haze], components=[{"type": "Engine.NavMeshModifier", "ignoreFromBuild": True}])


# ---- preview scenes -----------------------------------------------------------------------

def label(txt, pos, size=0.35):
    return obj("Label", pos, (54, 0, 0), components=[{"type": "Engine.TextMesh", "text": txt, "characterSize": size,
                                                      "color": "#203040", "font": "Fonts/DejaVuSans-Bold"}])


def placed(template, name, pos, yaw=180, bools=(), carry=False, show=(), start=0.0):
    e = {"template": template, "name": name, "transform": {"position": r3(pos), "rotation": [0, yaw, 0]}}
    preset = {"type": "Engine.AnimatorPreset"}
    if bools: preset["bools"] = list(bools)
    if carry: preset["layerWeights"] = [{"layer": "Carry", "weight": 1}]
    if show: preset["show"] = list(show)
    if start: preset["startTime"] = start
    if len(preset) > 1:
        e["components"] = [preset]
    return e


def preview_scene(camera_pos, pitch, fov):
    """Every look in a row, every pose of the customer controller in two rows (towards the camera
    and away from it, as at the counter or the stove), the props, the cars and the fire."""
    objects = [
        obj("Main Camera", camera_pos, (pitch, 0, 0), components=[{"type": "Engine.Camera", "fieldOfView": fov,
                                                                   "nearClipPlane": 0.3, "farClipPlane": 300,
                                                                   "backgroundColor": "#8FD3F4", "clearFlags": "SolidColor"}]),
        obj("Sun", (0, 30, 0), (52, -35, 0), components=[{"type": "Engine.Light", "color": "#FFF4E0", "intensity": 0.62,
                                                          "shadows": "Soft", "shadowStrength": 0.5}]),
        obj("RenderSettings", components=[{"type": "Engine.RenderSettings", "ambientLight": "#9A9EAE"}]),
        obj("Ground", (0, -0.05, 4), scale=(90, 0.1, 60), components=[{"type": "Engine.MeshFilter", "primitive": "Cube"},
                                                                       {"type": "Engine.MeshRenderer", "material": "Materials/FloorWarm",
                                                                        "castShadows": False}]),
    ]
    poses = [("Idle", ())] + [(state, (param,)) for param, state in STATES] + [("Carry", ("isWalking",))]
    looks = ["Customer%d" % i for i in range(6)] + ["Staff%d" % i for i in range(3)]
    spacing = 1.7
    x0 = -(len(poses) - 1) * spacing / 2
    for row, (z, yaw) in enumerate([(0.0, 180), (-4.0, 0)]):
        for i, (state, bools) in enumerate(poses):
            look = looks[i % len(looks)]
            carry = state == "Carry"
            x = x0 + i * spacing
            objects.append(placed("Characters/Looks/" + look, "%s_%s_%d" % (look, state, row), (x, 0, z), yaw, bools, carry,
                                  show=("Tray",) if carry else (), start=0.37 * i))
            if row == 0:
                objects.append(label(state, (x - 0.7, 0.02, z - 1.2)))
    # The take-away bag walking home, beside the carry.
    objects.append(placed("Characters/Looks/Customer2", "Customer2_Bag", (x0 + len(poses) * spacing, 0, 0.0), 180,
                          ("isWalking",), show=("BurgerPack",), start=0.2))
    objects.append(label("Bag", (x0 + len(poses) * spacing - 0.5, 0.02, -1.2)))
    others = list(LOOKS)
    x1 = -(len(others) - 1) * spacing / 2
    for i, look in enumerate(others):
        objects.append(placed("Characters/Looks/" + look, look, (x1 + i * spacing, 0, 4.0), 180, start=0.5 * i))
        objects.append(label(look, (x1 + i * spacing - 0.8, 0.02, 2.9), 0.28))
    for i in range(len(CARS)):
        objects.append({"template": "Vehicles/Car%d" % i, "name": "Car%d" % i,
                        "transform": {"position": [-8 + 5 * i, 0, 9], "rotation": [0, 150, 0]}})
    objects.append({"template": "Kitchen/FireLook", "name": "FireLook", "transform": {"position": [8, 1.0, 9]}})
    objects.append({"template": "Kitchen/SmokeLook", "name": "SmokeLook", "transform": {"position": [8, 1.0, 9]}})
    objects.append(obj("Stove", (8, 0.5, 9), scale=(1.8, 1.0, 1.0), components=[
        {"type": "Engine.MeshFilter", "primitive": "Cube"}, {"type": "Engine.MeshRenderer", "material": "Materials/StoveTop"}]))
    for i, p in enumerate(["Props/Tray", "Props/BurgerPack", "Props/Burger", "Props/Drink", "Props/Fries"]):
        objects.append({"template": p, "name": p.split("/")[1], "transform": {"position": [12 + i * 0.8, 0.3, 7]}})
    return {"objects": objects}


def restaurant_preview_scene(camera_pos, pitch, fov):
    """The cast at work in the restaurant, where the simulation puts them: a queue, a buyer at
    the counter, diners on the seats, a tray on its way, cooks at the stoves with one stove on
    fire, the bathroom in use, a bag going home, cars in the drive-in lane."""
    floor = 0.09
    objects = [
        obj("Main Camera", camera_pos, (pitch, 0, 0), components=[{"type": "Engine.Camera", "fieldOfView": fov,
                                                                   "nearClipPlane": 0.5, "farClipPlane": 300,
                                                                   "backgroundColor": "#8FD3F4", "clearFlags": "SolidColor"}]),
        {"template": "Restaurant/Restaurant", "name": "Restaurant"},
    ]
    customers = ["Customer%d" % i for i in range(6)]

    def person(look, name, x, z, yaw, bools=(), carry=False, show=(), start=0.0, y=floor):
        objects.append(placed("Characters/Looks/" + look, name, (x, y, z), yaw, bools, carry, show, start))

    person("Customer3", "Buyer", -5.0, 6.6, 0, ("isBuying",))
    for i, pose in enumerate(["isAngry", "isBored", "isStanding", "isTexting", "isAngry"]):
        person(customers[(i + 1) % 6], "Queued%d" % i, -5.0, 6.6 - (i + 1) * 1.1, 0, (pose,), start=0.7 * i)
    n = 0
    for row, z in enumerate([-2.2, 0.9, 4.0]):
        for col, x in enumerate([-10.0, 2.4, 6.0, 9.6]):
            for s, (dx, yaw) in enumerate([(-1.25, 90), (1.25, -90)]):
                if (row * 4 + col + s) % 3 == 1:
                    continue
                person(customers[n % 6], "Diner%d" % n, x + dx, z, yaw, ("isEating",), show=("Model/Hips/Torso/ArmR/ElbowR/HandR/Burger",),
                       start=0.45 * n)
                n += 1
            objects.append({"template": "Props/Tray", "name": "TableTray", "transform": {"position": [x, 0.9, z]}})
    person("Customer0", "Carrier", 0.5, 2.5, -60, ("isWalking",), carry=True, show=("Tray",))
    person("Customer4", "Leaver", -0.5, -6.2, 180, ("isWalking",), show=("BurgerPack",), start=0.3)
    person("Customer5", "Caller", 4.0, -6.8, 200, ("isOnPhone",))
    person("Customer1", "Tablet", -8.0, -6.6, 160, ("isUsingTablet",))
    for i, x in enumerate([-10.5, -5.9]):
        person("Staff%d" % (i * 2), "Cook%d" % i, x, 13.2, 0, ("isCooking",), start=0.5 * i)
    person("Staff1", "FireFighter", -8.2, 12.8, 0, ("FightingFire",))
    objects.append({"template": "Kitchen/FireLook", "name": "FireLook", "transform": {"position": [-8.2, 1.0, 14.2]}})
    objects.append({"template": "Kitchen/SmokeLook", "name": "SmokeLook", "transform": {"position": [-8.2, 1.0, 14.2]}})
    person("Staff2", "Panicking", -3.0, 12.0, 120, ("isPanicking",), start=0.2)
    for i, x in enumerate([6.2, 8.4]):
        person(customers[(i + 2) % 6], "Bathroom%d" % i, x, 13.3, 0, ("inBathroom",), start=0.3 * i, y=0.095)
    for i, (z, yaw) in enumerate([(10.2, 0), (4.0, 0), (-3.5, 0)]):
        objects.append({"template": "Vehicles/Car%d" % i, "name": "Car%d" % i,
                        "transform": {"position": [15.5, 0.06, z], "rotation": [0, yaw, 0]}})
    for i, (x, z) in enumerate([(-27, 6), (-24, 2), (-29, 1), (-25, 8)]):
        person("Child%d" % i, "Child%d" % i, x, z, 40 + 80 * i, ("isWalking",) if i % 2 == 0 else ("isPanicking",),
               start=0.25 * i, y=0.06)
    return {"objects": objects}


# ---- writing ------------------------------------------------------------------------------

def write(rel, data, indent=None):
    path = os.path.join(gen.out_root(__doc__), "resources", rel + ".json")
    with gen.create(path) as f:
        json.dump(data, f, indent=indent)
        f.write("\n")


def main():
    for name, colour in MATERIALS.items():
        asset = {"$type": "Engine.Material", "color": TRANSPARENT.get(name, colour)}
        if name in EMISSIVE:
            asset["emission"] = EMISSIVE[name]
        if name in TRANSPARENT:
            asset["transparent"] = True
        write("Materials/Characters/" + name, asset)
    for name, look in LOOKS.items():
        write("Characters/Looks/" + name, character(name, look), indent=1)
    for name, c in character_clips().items():
        write(CLIPS + name, c, indent=1)
    for name, c in seated_clips().items():
        write(CLIPS + "Seated/" + name, c, indent=1)
    write("Characters/Animation/Character", character_controller(), indent=1)
    write("Characters/Animation/Seated", seated_controller(), indent=1)
    # Children only ever play on the playground, where nothing stops them: they run by default.
    write("Characters/Animation/Child", character_controller("Run", "Walk"), indent=1)
    write("Props/Tray", group("Tray", tray_model()), indent=1)
    write("Props/BurgerPack", group("BurgerPack", bag_model(), pos=(0, 0, 0)), indent=1)
    write("Props/Burger", group("Burger", [burger("BurgerModel")]), indent=1)
    write("Props/Drink", drink("Drink"), indent=1)
    write("Props/Fries", fries("Fries"), indent=1)
    for i in range(len(CARS)):
        write("Vehicles/Car%d" % i, car_template(i), indent=1)
    write("Kitchen/FireLook", fire_look(), indent=1)
    write("Kitchen/SmokeLook", smoke_look(), indent=1)
    # Development scenes: the whole cast from the game's camera distance and from close by.
    write("Scenes/LooksPreview", preview_scene((-3, 34, -22), 54, 40), indent=1)
    write("Scenes/LooksPreviewClose", preview_scene((0, 9.5, -9.5), 40, 60), indent=1)
    write("Scenes/LooksInRestaurant", restaurant_preview_scene((-3, 34, -22), 54, 40), indent=1)
    print(len(LOOKS), "looks,", len(character_clips()) + len(seated_clips()), "clips,", len(MATERIALS), "materials")


if __name__ == "__main__":
    main()
