#!/usr/bin/env python3
"""Writes resources/Windows/AwayEarningsPopup.json: the pop-up that offers what the restaurant
earned while the game was closed (a window of the window service, on its pop-up layer). It wears
the upgrade window's pictures: the rounded panel, the coin and the green purchase button, which
here reads "Collect". Run again after editing; the JSON is the shipped file."""
import json
import os

import gen_common as gen

OUT = os.path.join("resources", "Windows", "AwayEarningsPopup.json")
UI = "Sprites/UI/Upgrade/"
BOLD = "Fonts/DejaVuSans-Bold"


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return gen.rect_transform(anchor, anchor, size, pos)


def node(name, transform, components, children=()):
    o = {"name": name, "layer": 5, "transform": transform, "components": components}
    if children:
        o["children"] = list(children)
    return o


def text(txt, size, color, cid=None, bold=True):
    c = {"type": "Engine.UI.Text", "text": txt, "fontSize": size, "alignment": "MiddleCenter", "color": color,
         "raycastTarget": False}
    if bold:
        c["font"] = BOLD
    if cid:
        c["id"] = cid
    return c


def button_components(image_id, label_id, extra):
    return [{"type": "Engine.UI.Image", "id": image_id, "color": "#FFFFFFFF", "raycastTarget": True,
             "sprite": UI + "buy_active", "imageType": "Sliced"},
            {"type": "ZarvoApp.UI.ExtendedButton.Api.ButtonExtended", "id": image_id + 1, "targetGraphic": image_id,
             "_extendedTargets": [{"_targetGraphic": label_id, "_transition": "ColorTint", "_colors": {
                 "normalColor": "#FFFFFFFF", "highlightedColor": "#FFFFFFFF", "pressedColor": "#FFE0B0FF",
                 "selectedColor": "#FFFFFFFF", "disabledColor": "#B0B0B0FF", "colorMultiplier": 1,
                 "fadeDuration": 0.1}}, {"_targetGraphic": image_id, "_transition": "Animation"}]},
            {"type": "ZarvoApp.UI.ExtendedButton.Api.DefaultButtonAnimation"},
            {"type": "ZarvoApp.UI.ExtendedButton.Impl.AudioButtonSound"}] + extra


def build():
    return node("AwayEarningsPopup", rect(size=(820, 560)), [
        {"type": "Snackora.Economy.AwayEarningsPopup", "_amountText": 3, "_collectButton": 21},
        {"type": "Game.Core.Public.UI.SimplePopupAnimation"},
        {"type": "Engine.UI.Image", "color": "#FFF1DCFF", "sprite": UI + "panel", "imageType": "Sliced",
         "raycastTarget": True},
    ], [
        node("Title", rect(anchor=(0.5, 1), size=(740, 90), pos=(0, -70)), [text("Welcome back!", 54, "#3B2A20FF")]),
        node("Coin", rect(size=(120, 120), pos=(0, 90)), [{"type": "Engine.UI.Image", "color": "#FFFFFFFF",
                                                           "sprite": "Sprites/UI/coin", "raycastTarget": False}]),
        node("Amount", rect(size=(720, 120), pos=(0, -40)), [text("While you were away, your restaurant earned 0", 36,
                                                                  "#6B5646FF", cid=3)]),
        node("CollectButton", rect(anchor=(0.5, 0), size=(360, 110), pos=(0, 100)),
             button_components(20, 22, []), [
                 node("Label", rect(size=(340, 100)), [text("Collect", 44, "#FFFFFFFF", cid=22)])]),
    ])


if __name__ == "__main__":
    out = os.path.join(gen.out_root(__doc__), OUT)
    with gen.create(out) as f:
        json.dump(build(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(out))
