#!/usr/bin/env python3
"""Writes the restaurant's material assets under resources/Materials/ (one JSON file each)."""
import json, os

import gen_common as gen

OUT = os.path.join(gen.out_root(__doc__), "resources", "Materials")
M = {
  # ground and street
  "Grass": "#7CC35A", "GrassDark": "#5FA847", "Asphalt": "#55585E", "LaneMark": "#F4F1E6", "Sidewalk": "#D9CFC0",
  "Curb": "#B9B0A3", "DriveLane": "#6B6E73",
  # restaurant
  "FloorWarm": "#F2B774", "FloorTile": "#E8A35F", "KitchenFloor": "#C9D6DC", "BathroomFloor": "#BFE3F0",
  "Wall": "#FFF3E0", "WallTrim": "#E85D3F", "Roof": "#D94A38",
  "Counter": "#E04B3A", "CounterTop": "#FFFFFF", "Register": "#333940",
  "TableRed": "#EF5B5B", "TableYellow": "#FFC857", "TableBlue": "#4EA5D9", "TableGreen": "#6CCB7A",
  "Seat": "#8C5A3C", "SeatCushion": "#FF8C42", "Wood": "#B07A4F", "WoodDark": "#7A5233",
  "Steel": "#B8C2CC", "StoveTop": "#2E3238", "Hob": "#FF6A3D", "Fridge": "#F5F7FA", "Fryer": "#F2C14E",
  "Toilet": "#FFFFFF", "BathroomWall": "#8FD0E8", "Mirror": "#D6F0FA",
  "QueuePost": "#D4AF37", "QueueRope": "#C0392B", "Sign": "#FFD23F", "SignText": "#E04B3A", "Awning": "#E85D3F",
  "AwningStripe": "#FFFFFF", "Glass": "#9FD8F5",
  # outside
  "TreeTrunk": "#8B5A2B", "Leaves": "#4CAF50", "LeavesLight": "#7BD36B", "Bush": "#3E9B4F", "Flower": "#FF6FA8",
  "FlowerYellow": "#FFE066", "Sand": "#F3DFA2", "SlideRed": "#F25C54", "SlideBlue": "#3FA7D6", "SlideYellow": "#F7B32B",
  "Fence": "#FFFFFF", "PlaygroundMat": "#9BD770",
  "CarRed": "#E63946", "CarBlue": "#457B9D", "CarYellow": "#FFB703", "CarWindow": "#BDE0FE", "Tyre": "#222222",
  "MenuBoard": "#2B2D42", "Marker": "#FFFFFF",
  # upgradable objects: plots for sale, and the props their levels add
  "PlotLine": "#FFD23F", "ForSaleBoard": "#FFFFFF", "ForSaleText": "#E04B3A", "Gold": "#E8B923", "Chrome": "#DDE3EA",
  "Tablecloth": "#FFF8EE", "Vase": "#5B8DEF", "LampShade": "#FFB347", "Balloon": "#FF5A79", "BalloonBlue": "#4FC3F7",
  "PartyTent": "#F7E8FF", "PartyStripe": "#B388FF", "Screen": "#1E88E5", "SodaMachine": "#D7263D", "Hood": "#9AA5B1",
  "Cable": "#333940",
}
# Glowing props (lamps, neon): mostly unlit, so they read as lights at a glance.
GLOW = {"Neon": "#FF4FA3", "LampGlow": "#FFE9A8", "NeonBlue": "#5CE1E6"}
os.makedirs(OUT, exist_ok=True)
for name, color in M.items():
    asset = {"$type": "Engine.Material", "color": color}
    if name in ("Glass", "Mirror", "CarWindow"):
        asset["emission"] = 0.25
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(asset, f)
        f.write("\n")
for name, color in GLOW.items():
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"$type": "Engine.Material", "color": color, "emission": 0.85}, f)
        f.write("\n")
# The selection look of upgradable objects. Their colours tint the object's own ones (a copy per
# material keeps its colour times the selection colour): the present look in its own colours, a
# little warmer and glowing, the next level's look in its own colours too, cooler and see-through.
SEL = os.path.join(OUT, "Selection")
os.makedirs(SEL, exist_ok=True)
for name, asset in {
    "Selected": {"$type": "Engine.Material", "color": "#FFF4D6", "emission": 0.3},
    "Preview": {"$type": "Engine.Material", "color": "#D8F6FF99", "emission": 0.4, "transparent": True},
}.items():
    with open(os.path.join(SEL, name + ".json"), "w") as f:
        json.dump(asset, f)
        f.write("\n")
with open(os.path.join(SEL, "UpgradableSelection.json"), "w") as f:
    json.dump({"$type": "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Selection.UpgradableSelectionProfile",
               "MaterialSet": {"PreviewMaterial": "Materials/Selection/Preview",
                               "SelectedMaterial": "Materials/Selection/Selected"}}, f)
    f.write("\n")
print(len(M) + len(GLOW), "materials, 2 selection materials and the selection profile")
