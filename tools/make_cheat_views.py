#!/usr/bin/env python3
"""Writes the cheat screen's view templates (resources/Cheats/*.json) and the view configuration
asset that lists them (resources/CheatViewConfig.json). Edit this script, not the JSON.

The screen is laid out on a canvas of at least 800x720 units (the screen's smaller ratio to that
size, so a 1280x720 screen shows it 1:1 and a 720x1280 phone at 0.9): a 760-unit-wide panel in
the middle, 20 units from the top and the bottom, with a header (back button, title, close
button) over the page area; pages list their groups top-down, entry rows are 56 units high."""
import json
import os

import gen_common as gen

ROOT = os.path.join(gen.out_root(__doc__), "resources")
UI = 5  # the "UI" layer

PANEL = "#1E2129F2"
HEADER = "#2C313CFF"
BUTTON = "#3A7BD5FF"
ROW = "#2A2F3AFF"
TEXT = "#F2F4F8FF"
MUTED = "#9AA3B5FF"


def rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return gen.rect_transform(anchor_min, anchor_max, size, pos, pivot)


def obj(name, transform=None, components=None, children=None, oid=None, active=True):
    o = {"name": name, "layer": UI, "transform": transform or rect()}
    if oid is not None:
        o["id"] = oid
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def text(value, size=26, align="MiddleLeft", color=TEXT, cid=None):
    c = {"type": "Engine.UI.Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if cid is not None:
        c["id"] = cid
    return c


def image(color, cid=None, raycast=True):
    c = {"type": "Engine.UI.Image", "color": color, "raycastTarget": raycast}
    if cid is not None:
        c["id"] = cid
    return c


# Every button of the screen clicks through the game's button sound (SelectableSound hands the
# toolkit button's presses to the AudioButtonSound beside it).
SOUND = [{"type": "ZarvoApp.UI.ExtendedButton.Impl.SelectableSound"},
         {"type": "ZarvoApp.UI.ExtendedButton.Impl.AudioButtonSound"}]


def button(target):
    return {"type": "Engine.UI.Button", "targetGraphic": target, "transition": "ColorTint",
            "colors": {"normalColor": "#FFFFFFFF", "highlightedColor": "#FFFFFFFF", "pressedColor": "#C8C8C8FF",
                       "selectedColor": "#FFFFFFFF", "disabledColor": "#808080FF", "colorMultiplier": 1,
                       "fadeDuration": 0.05}}


def layout(preferred_height=None, preferred_width=None, flexible_width=None, ignore=False):
    # No share of spare height: rows keep their height however much room the page has.
    c = {"type": "Engine.UI.LayoutElement", "flexibleHeight": 0}
    if preferred_height is not None:
        c["preferredHeight"] = preferred_height
    if preferred_width is not None:
        c["preferredWidth"] = preferred_width
    if flexible_width is not None:
        c["flexibleWidth"] = flexible_width
    if ignore:
        c["ignoreLayout"] = True
    return c


def column(spacing=6, padding=0):
    return {"type": "Engine.UI.VerticalLayoutGroup", "spacing": spacing,
            "padding": {"left": padding, "right": padding, "top": padding, "bottom": padding},
            "childAlignment": "UpperCenter", "childControlWidth": True, "childControlHeight": True,
            "childForceExpandWidth": True, "childForceExpandHeight": False}


def row(spacing=8):
    return {"type": "Engine.UI.HorizontalLayoutGroup", "spacing": spacing, "childAlignment": "MiddleLeft",
            "childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": False,
            "childForceExpandHeight": True}


def view(type_name, fields=None, primary=(), secondary=()):
    c = {"type": type_name, "_primaryGraphics": list(primary), "_secondaryGraphics": list(secondary)}
    c.update(fields or {})
    return c


def labelled_button(name, label, color, bid, lid, extra=None, size=26, oid=None, transform=None):
    comps = [image(color, bid), button(bid)] + SOUND + (extra or [])
    return obj(name, transform or rect(), comps, [obj("Label", rect(), [text(label, size, "MiddleCenter", TEXT, lid)])], oid=oid)


V = "ZarvoApp.Cheats.Impl.View."
C = "Core.Cheats.View."

templates = {}

# The screen: shade, panel, header, page area with the main page.
templates["CheatScreen"] = obj("CheatScreen", rect(), [
    {"type": "Engine.UI.Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 15000, "overrideSorting": True},
    {"type": "Engine.UI.CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [800, 720],
     "screenMatchMode": "Expand"},
    {"type": "Engine.UI.GraphicRaycaster"},
    view(V + "CheatScreenView", {"_root": 30, "_mainPageView": 40, "_backButton": 21, "_closeButton": 24}),
], [
    obj("Shade", rect(), [image("#00000099")]),
    obj("Panel", rect((0.5, 0), (0.5, 1), (760, -40)), [image(PANEL)], [
        obj("Header", rect((0, 1), (1, 1), (0, 72), (0, -36)), [image(HEADER)], [
            obj("Title", rect(), [text("Cheats", 32, "MiddleCenter")]),
            labelled_button("BackButton", "< Back", "#4A5263FF", 20, 22, [], 24,
                            transform=rect((0, 0.5), (0, 0.5), (150, 56), (85, 0))),
            labelled_button("CloseButton", "X", "#E0405AFF", 23, 25, [], 28,
                            transform=rect((1, 0.5), (1, 0.5), (56, 56), (-38, 0))),
        ]),
        obj("Content", rect((0, 0), (1, 1), (-20, -92), (0, -41)), [], [
            obj("MainPage", rect(), [
                {"type": "Engine.UI.Canvas"},
                view(V + "CheatMainPageView", {"_root": 41, "_quickAccessPage": None}),
            ], [obj("Buttons", rect(), [column(10, 10)], oid=41)], oid=40),
        ], oid=30),
    ]),
])
# Ids inside the screen for its fields: buttons' objects.
hdr = templates["CheatScreen"]["children"][1]["children"][0]["children"]
hdr[1]["id"] = 21
hdr[2]["id"] = 24

templates["CheatPage"] = obj("CheatPage", rect(), [
    {"type": "Engine.UI.Canvas"},
    view(V + "CheatPageView", {"_root": 2, "_titleText": 3}),
], [
    obj("Title", rect((0, 1), (1, 1), (0, 50), (0, -25)), [text("", 30, "MiddleCenter", TEXT, 3)]),
    obj("Root", rect((0, 0), (1, 1), (0, -50), (0, -25)), [column(6, 10)], oid=2),
])

templates["CheatGroup"] = obj("CheatGroup", rect((0, 1), (1, 1), (0, 100)), [
    column(6, 0), layout(),
    view(V + "CheatGroupView", {"_titleText": 3, "_root": 2}),
], [
    obj("Title", rect(), [text("", 22, "MiddleLeft", MUTED, 3), layout(30)]),
    obj("Root", rect(), [column(6, 0), layout()], oid=2),
])

templates["CheatSplitter"] = obj("CheatSplitter", rect((0, 1), (1, 1), (0, 4)), [
    image("#4A5263FF", 1, False), layout(4), view(V + "CheatSplitterView", primary=[1])])

templates["CheatButton"] = obj("CheatButton", rect((0, 1), (1, 1), (0, 64)), [
    image(BUTTON, 1), button(1)] + SOUND + [layout(64), view(V + "CheatButtonView", {"_text": 2}, [1], [2])],
    [obj("Label", rect(), [text("", 28, "MiddleCenter", TEXT, 2)])])

templates["CheatOperation"] = obj("CheatOperation", rect((0, 1), (1, 1), (0, 56)), [
    row(8), layout(56),
    view(V + "CheatOperationView", {"_cheatNameText": 3, "_applyButton": 2, "_root": 0}, [1], [3]),
], [
    obj("ApplyButton", rect(), [image(BUTTON, 1), button(1)] + SOUND + [layout(56, None, 1)],
        [obj("Label", rect(), [text("", 26, "MiddleCenter", TEXT, 3)])], oid=2),
])
templates["CheatOperation"]["id"] = 0

templates["CheatDataGetter"] = obj("CheatDataGetter", rect((0, 1), (1, 1), (0, 56)), [
    image(ROW, 1, False), row(8), layout(56),
    view(C + "CheatDataGetterView", {"_cheatNameText": 2, "_dataText": 3}, [1]),
], [
    obj("Name", rect(), [text("", 24, "MiddleLeft", TEXT, 2), layout(None, None, 1)]),
    obj("Data", rect(), [text("", 24, "MiddleRight", TEXT, 3), layout(None, 220)]),
])

templates["CheatMessage"] = obj("CheatMessage", rect((0, 1), (1, 1), (0, 56)), [
    row(8), layout(56),
    view(C + "CheatMessageView", {"_cheatNameText": 2, "_dataText": 3, "_infoStyle": 4, "_warningStyle": 5,
                                  "_errorStyle": 6}),
], [
    obj("Info", rect(), [image("#2F6FB0FF", None, False), layout(ignore=True)], oid=4),
    obj("Warning", rect(), [image("#C08A20FF", None, False), layout(ignore=True)], oid=5),
    obj("Error", rect(), [image("#B03040FF", None, False), layout(ignore=True)], oid=6),
    obj("Name", rect(), [text("", 22, "MiddleLeft", MUTED, 2), layout(None, 200)]),
    obj("Data", rect(), [text("", 24, "MiddleLeft", TEXT, 3), layout(None, None, 1)]),
])

templates["CheatImageGetter"] = obj("CheatImageGetter", rect((0, 1), (1, 1), (0, 56)), [
    image(ROW, 1, False), row(8), layout(56),
    view(V + "CheatImageGetterView", {"_cheatNameText": 2, "_image": 3, "_errorText": 4}, [1]),
], [
    obj("Name", rect(), [text("", 24, "MiddleLeft", TEXT, 2), layout(None, None, 1)]),
    obj("Image", rect(), [image("#FFFFFFFF", 3, False), layout(None, 56)]),
    obj("Error", rect(), [text("", 20, "MiddleRight", "#FF7080FF", 4), layout(None, 300)]),
])

templates["CheatToggle"] = obj("CheatToggle", rect((0, 1), (1, 1), (0, 56)), [
    image(ROW, 1, False), row(8), layout(56),
    view(V + "CheatToggleView", {"_cheatNameText": 2, "_toggleButton": 3, "_toggleOn": 4, "_toggleOff": 5}, [1], [2]),
], [
    obj("Name", rect(), [text("", 24, "MiddleLeft", TEXT, 2), layout(None, None, 1)]),
    obj("ToggleButton", rect(), [image("#00000000", 6), button(6)] + SOUND + [layout(None, 140)], [
        obj("On", rect(), [image("#2FBF71FF", None, False)], [obj("Label", rect(), [text("ON", 24, "MiddleCenter")])], oid=4),
        obj("Off", rect(), [image("#59606EFF", None, False)], [obj("Label", rect(), [text("OFF", 24, "MiddleCenter")])], oid=5),
    ], oid=3),
])

templates["CheatSlider"] = obj("CheatSlider", rect((0, 1), (1, 1), (0, 56)), [
    image(ROW, 1, False), row(8), layout(56),
    view(V + "CheatSliderView", {"_cheatNameText": 2, "_slider": 3}, [1]),
], [
    obj("Name", rect(), [text("", 24, "MiddleLeft", TEXT, 2), layout(None, 220)]),
    obj("Slider", rect(), [image("#3B4150FF", 7),
                           {"type": "Engine.UI.Slider", "targetGraphic": 7, "fillRect": 5, "handleRect": 6,
                            "minValue": 0, "maxValue": 100, "value": 0}, layout(None, None, 1)], [
        obj("Fill", rect((0, 0), (0, 1)), [image(BUTTON, None, False)], oid=5),
        obj("Handle", rect((0, 0), (0, 1), (24, 0)), [image(TEXT, None, False)], oid=6),
    ], oid=3),
])

templates["CheatBooleanInput"] = obj("CheatBooleanInput", rect((0, 0.5), (0, 0.5), (140, 56)), [
    layout(56, 140),
    view(C + "CheatBooleanInputView", {"_cheatNameText": 2, "_cheatNameContainer": 1, "_button": 3,
                                       "_toggleOn": 4, "_toggleOff": 5}),
], [
    obj("Button", rect(), [image("#00000000", 6), button(6)] + SOUND, [
        obj("On", rect(), [image("#2FBF71FF", None, False)], oid=4),
        obj("Off", rect(), [image("#59606EFF", None, False)], oid=5),
    ], oid=3),
    obj("NameContainer", rect((0, 1), (1, 1), (0, 20), (0, -12)), [], [
        obj("Name", rect(), [text("", 16, "MiddleCenter", TEXT, 2)])], oid=1),
])

templates["CheatTextInput"] = obj("CheatTextInput", rect((0, 0.5), (0, 0.5), (180, 56)), [
    layout(56, 180),
    view(C + "CheatTextInputView", {"_cheatNameText": 2, "_cheatNameContainer": 1, "_inputField": 3}),
], [
    obj("Field", rect(), [image("#F2F4F8FF", 6), {"type": "Engine.UI.InputField", "targetGraphic": 6,
                                                 "textComponent": 7}], [
        obj("Text", rect((0, 0), (1, 1), (-16, -16)), [text("", 24, "MiddleLeft", "#202020FF", 7)])], oid=3),
    obj("NameContainer", rect((0, 1), (1, 1), (0, 20), (0, -12)), [], [
        obj("Name", rect(), [text("", 16, "MiddleLeft", "#404040FF", 2)])], oid=1),
])

os.makedirs(os.path.join(ROOT, "Cheats"), exist_ok=True)
for name, t in templates.items():
    with open(os.path.join(ROOT, "Cheats", name + ".json"), "w") as f:
        json.dump(t, f, indent=1)
        f.write("\n")
with open(os.path.join(ROOT, "CheatViewConfig.json"), "w") as f:
    json.dump({"$type": "ZarvoApp.Cheats.Impl.View.CheatViewConfig",
               "_views": ["Cheats/" + n for n in templates]}, f, indent=1)
    f.write("\n")
