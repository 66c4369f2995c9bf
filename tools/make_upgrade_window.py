#!/usr/bin/env python3
"""Writes resources/UI/UpgradeWindow.json: the upgrade window and its pop-up manager, placed in
the game canvas (reference resolution 1080x1920, matched half by width and half by height, so a
720x1280 phone and a 1280x720 desktop both see 1080 reference units of height or more).

The window sits at the bottom right, 1020 x 660 reference units (nearly the whole width of a
portrait screen, the right half of a landscape one): a header with the area's title,
its tab and the close control, the area's progress bar, a row of six object buttons (icon, level
badge, plus sign while not bought, pointer under the chosen one) and the detail panel (icon,
title, description, level, the step to the next level and the purchase button with its price in
each of its currencies, coins and gems). The detail panel keeps its texts apart: the title and
the description (up to four lines; a longer one gets smaller) in the middle column, the level
line under them, and in the right column the purchase button (or "Max level" in its place) with
the wait a purchase starts or the countdown of a running unlock above it. The header's
"Upgrades" is the window's only tab, always on: a caption, not a control (no sound, no taps).
It leaves the top of the screen (the currency counters) and the view of the focused object free.
Run again after editing; the JSON is the shipped file."""
import json
import os

import gen_common as gen

OUT = os.path.join(gen.out_root(__doc__), "resources", "UI", "UpgradeWindow.json")
UI = "Sprites/UI/Upgrade/"
BOLD = "Fonts/DejaVuSans-Bold"
_ids = [100]


def nid():
    _ids[0] += 1
    return _ids[0]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), stretch=None):
    t = {"$type": "Engine.UI.RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if stretch:
        t["anchorMin"], t["anchorMax"] = list(stretch[0]), list(stretch[1])
    return t


def node(name, transform, components=(), children=(), active=True):
    o = {"name": name, "layer": 5, "transform": transform, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(sprite=None, color="#FFFFFFFF", sliced=False, raycast=False, cid=None, **extra):
    c = {"type": "Engine.UI.Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = UI + sprite if "/" not in sprite else sprite
    if sliced:
        c["imageType"] = "Sliced"
    if cid:
        c["id"] = cid
    c.update(extra)
    return c


def text(txt, size, color="#3B2A20FF", align="MiddleCenter", bold=False, cid=None, **extra):
    c = {"type": "Engine.UI.Text", "text": txt, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        c["font"] = BOLD
    if cid:
        c["id"] = cid
    c.update(extra)
    return c


# Every control of the window clicks (or thuds when it cannot be used) through the game's button
# sound; the toolkit's toggles and buttons reach it through SelectableSound.
SOUND = [{"type": "ZarvoApp.UI.ExtendedButton.Impl.SelectableSound"},
         {"type": "ZarvoApp.UI.ExtendedButton.Impl.AudioButtonSound"}]


def object_button(i):
    ids = {k: nid() for k in ("view", "toggle", "bg", "icon", "level", "badge", "pointer", "plus")}
    x = -400 + i * 160
    children = [
        node("Background", rect(size=(150, 150)), [image("button_default", cid=ids["bg"], raycast=True)]),
        node("Icon", rect(size=(110, 110), pos=(0, 4)), [image("Sprites/Units/counter_main", cid=ids["icon"])]),
        node("LevelBadge", rect(size=(56, 56), pos=(52, 52)), [image("badge", cid=ids["badge"])]),
        node("Level", rect(size=(56, 56), pos=(52, 53)), [text("1", 30, "#FFFFFFFF", bold=True, cid=ids["level"])]),
        node("PlusSign", rect(size=(52, 52), pos=(-52, -52)), [image("plus")], active=False),
        node("Pointer", rect(size=(40, 40), pos=(0, -98)), [image("pointer", cid=ids["pointer"])], active=False),
    ]
    plus = children[4]
    plus["id"] = ids["plus"]
    comps = [{"type": "Engine.UI.Toggle", "id": ids["toggle"], "targetGraphic": ids["bg"], "toggleTransition": "None",
              "transition": "None", "group": 90},
             {"type": "Tramwick.UI.UpgradeButtonView", "id": ids["view"], "_toggle": ids["toggle"], "_icon": ids["icon"],
              "_levelText": ids["level"], "_levelTextBG": ids["badge"], "_backgroundImage": ids["bg"],
              "_pointer": ids["pointer"], "_defaultSprite": UI + "button_default", "_activeSprite": UI + "button_active",
              "_lockSprite": UI + "button_locked", "_plusSign": ids["plus"]}] + SOUND
    button = node("ObjectButton%d" % i, rect(size=(150, 150), pos=(x, 0)), comps, children)
    button["id"] = nid()
    return button, ids["view"]


def build():
    window_id, view_id = 10, 11
    header, tab, tab_bg, tab_text = nid(), nid(), nid(), nid()
    bar, fill, bar_text = nid(), nid(), nid()
    panel = nid()
    p_title, p_desc, p_level, p_cur, p_next, p_prog, p_icon = (nid() for _ in range(7))
    p_timer, p_timer_text = nid(), nid()
    p_wait, p_max = 900, 901  # apart from the numbered ids, which keep their values
    buy, buy_btn, buy_bg, buy_label, buy_price = (nid() for _ in range(5))

    buttons, button_ids = [], []
    for i in range(6):
        b, bid = object_button(i)
        buttons.append(b)
        button_ids.append(bid)

    purchase = node("PurchaseButton", rect(anchor=(1, 0), pivot=(1, 0), size=(300, 130), pos=(-28, 34)), [
        image("buy_active", sliced=True, raycast=True, cid=buy_bg),
        {"type": "Engine.UI.Button", "id": buy_btn, "targetGraphic": buy_bg,
         "colors": {"normalColor": "#FFFFFFFF", "highlightedColor": "#FFFFFFFF", "pressedColor": "#E0E0E0FF",
                    "selectedColor": "#FFFFFFFF", "disabledColor": "#FFFFFFFF", "colorMultiplier": 1, "fadeDuration": 0.1}},
        {"type": "Tramwick.UI.PurchaseButtonView", "id": buy, "_priceText": buy_price, "_button": buy_btn,
         "_label": buy_label, "_background": buy_bg, "_activeSprite": UI + "buy_active", "_inactiveSprite": UI + "buy_inactive"},
    ] + SOUND, [
        node("Label", rect(size=(280, 50), pos=(0, 30)), [text("Upgrade", 38, "#FFFFFFFF", bold=True, cid=buy_label)]),
        node("Price", rect(size=(280, 50), pos=(0, -24)), [text("<sprite index=0>     0", 34, "#FFFFFFFF", bold=True,
                                                              cid=buy_price, richText=True, sprites=["Sprites/UI/coin", "Sprites/UI/gem"])]),
    ])

    detail = node("Panel", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(1000, 330), pos=(0, 0)), [
        {"type": "Tramwick.UI.UpgradePanelView", "id": panel, "_titleText": p_title, "_descriptionText": p_desc,
         "_levelText": p_level, "_currentLevelText": p_cur, "_nextLevelText": p_next, "_levelProgression": p_prog,
         "_icon": p_icon, "_button": buy, "_unlockTimer": p_timer, "_waitText": p_wait, "_maxLevel": p_max}], [
        node("PanelBackground", rect(stretch=((0, 0), (1, 1)), size=(-20, -10), pos=(0, 0)),
             [image("panel", "#FFF1DCFF", sliced=True)]),
        node("IconFrame", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(170, 170), pos=(30, 10)),
             [image("button_default")], [node("Icon", rect(size=(130, 130)), [image("Sprites/Units/counter_main", cid=p_icon)])]),
        node("Title", rect(anchor=(0, 1), pivot=(0, 1), size=(440, 56), pos=(220, -26)),
             [text("Title", 40, align="MiddleLeft", bold=True, cid=p_title)]),
        node("Description", rect(anchor=(0, 1), pivot=(0, 1), size=(440, 150), pos=(220, -88)),
             [text("Description", 28, "#6B5646FF", align="UpperLeft", cid=p_desc)]),
        node("Level", rect(anchor=(0, 0), pivot=(0, 0), size=(200, 50), pos=(220, 34)),
             [text("Level 1", 32, "#E85D3FFF", align="MiddleLeft", bold=True, cid=p_level)]),
        node("LevelProgression", rect(anchor=(0, 0), pivot=(0, 0), size=(230, 50), pos=(430, 34)), [], [
            node("Current", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(70, 50)), [text("1", 32, bold=True, cid=p_cur)]),
            node("Arrow", rect(size=(80, 50)), [text("->", 32, "#3FB950FF", bold=True)]),
            node("Next", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(70, 50)), [text("2", 32, "#3FB950FF", bold=True, cid=p_next)]),
        ]),
        purchase,
        node("MaxLevel", rect(anchor=(1, 0), pivot=(1, 0), size=(300, 130), pos=(-28, 34)),
             [image("panel", "#3FB950FF", sliced=True)],
             [node("Label", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [text("Max level", 38, "#FFFFFFFF", bold=True)])],
             active=False),
        # above the purchase button: the countdown of a running unlock, or the wait a purchase starts
        node("UnlockTimer", rect(anchor=(1, 0), pivot=(1, 0), size=(300, 44), pos=(-28, 180)),
             [{"type": "Tramwick.UI.TimerView", "id": p_timer, "_text": p_timer_text}], [
            node("Label", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(140, 44)),
                 [text("Opens in", 28, "#6B5646FF", align="MiddleLeft", bold=True)]),
            node("Time", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(150, 44)),
                 [text("00:00:00", 28, "#E85D3FFF", align="MiddleRight", bold=True, cid=p_timer_text)]),
        ], active=False),
        node("Wait", rect(anchor=(1, 0), pivot=(1, 0), size=(300, 76), pos=(-28, 174)),
             [text("Opens after purchase", 26, "#E85D3FFF", bold=True, cid=p_wait)], active=False),
    ])
    detail["children"][5]["id"] = p_prog
    next(c for c in detail["children"] if c["name"] == "MaxLevel")["id"] = p_max

    progress = node("Progress", rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(720, 40), pos=(-40, -104)), [
        {"type": "Tramwick.UI.ProgressbarView", "id": bar, "_fillArea": fill, "_text": bar_text}], [
        node("Track", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [image("bar_track", sliced=True)]),
        node("Fill", rect(stretch=((0, 0), (1, 1)), size=(-8, -8)),
             [image("bar_fill", cid=fill, imageType="Filled", fillMethod="Horizontal", fillOrigin=0)]),
        node("Percent", rect(anchor=(1, 0.5), pivot=(0, 0.5), size=(110, 40), pos=(14, 0)),
             [text("0%", 32, bold=True, cid=bar_text, align="MiddleLeft")]),
    ])

    head = node("Header", rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(1000, 90), pos=(0, -10)), [], [
        # the only tab, turned on as the window opens: drawn as a caption, it takes no taps
        node("Tab", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(200, 62), pos=(24, 0)), [
            image("panel", "#E85D3F00", sliced=True, cid=tab_bg),
            {"type": "Engine.UI.Toggle", "id": tab, "targetGraphic": tab_bg, "toggleTransition": "None", "transition": "None",
             "interactable": False},
            {"type": "Tramwick.UI.TabView", "_background": tab_bg, "_text": tab_text, "_selectedColor": "#E85D3F00",
             "_selectedTextColor": "#E85D3FFF", "_blockedColor": "#D5D8DE00", "_blockedTextColor": "#6B5646FF"}],
             [node("Label", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                   [text("Upgrades", 30, "#E85D3FFF", align="MiddleLeft", bold=True, cid=tab_text)])]),
        node("Title", rect(size=(520, 70)), [text("Area", 46, bold=True, cid=header)]),
        node("Close", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(80, 80), pos=(-20, 0)), [
            image("close", raycast=True, cid=nid()),
            {"type": "Engine.UI.Button", "transition": "None"},
            {"type": "Tramwick.UI.UpgradeWindowCloseButton", "_window": window_id}] + SOUND),
    ])
    head["children"][0]["components"][2]["id"] = tab + 1000

    row = node("Buttons", rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(1000, 150), pos=(0, -162)),
               [{"type": "Engine.UI.ToggleGroup", "id": 90, "allowSwitchOff": False}], buttons)

    window = node("UpgradeWindow", rect(anchor=(1, 0), pivot=(1, 0), size=(1020, 660), pos=(-30, 20)), [
        {"type": "Tramwick.UI.UpgradeWindowView", "id": view_id, "_headerText": header, "_buttons": button_ids,
         "_panel": panel, "_progressbar": bar, "_defaultTab": tab + 1000},
        image("panel", "#FFFAF2F5", sliced=True, raycast=True),
        # the camera frames the chosen object in the part of the screen the window leaves free
        {"type": "ZarvoApp.TopDownCamera.Api.CameraViewBlocker"}], [head, progress, row, detail])
    window["id"] = window_id

    # Guidance: the "affordable" marks (over the areas and on the object buttons), the first
    # purchase's pointing hand (drawn over the window) and the coins of a purchase.
    marks_id, hand_id = nid(), nid()
    object_buttons = [b["id"] for b in buttons]
    hand = node("FirstPurchaseHand", rect(size=(120, 120)), [image("Sprites/UI/Hud/hand")], active=False)
    hand["id"] = hand_id
    purchase["id"] = nid()
    return node("UpgradePopups", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [
        {"type": "Tramwick.UI.PopupWindowsManager", "_upgradeWindow": view_id},
        {"type": "Snackora.Guidance.AffordableMarks", "id": marks_id, "_window": window_id, "_buttons": object_buttons},
        {"type": "Snackora.Guidance.FirstPurchaseHint", "_hand": hand_id, "_window": window_id,
         "_purchaseButton": purchase["id"], "_buttons": object_buttons, "_marks": marks_id},
        {"type": "Snackora.Guidance.PurchaseFlourish"}], [window, hand])


with gen.create(OUT) as f:
    json.dump(build(), f, indent=1)
    f.write("\n")
print("wrote", OUT)
