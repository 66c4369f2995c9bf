#!/usr/bin/env python3
"""Writes the SDK bundle's UI templates and pictures (standard library only).

  resources/UserConsent/GDPR/
    GDPRCanvas.json            first-time GDPR consent: two switches gate the validate button
    GDPROptOutCanvas.json      one switch per module, and a validate button
    ModuleConsentSlider.json   one module's row of the opt-out popup
    CCPACanvas.json            the one-button CCPA screen
    btn_gdpr_ok.png, btn_gdpr_ok_grey.png   the validate button, enabled and disabled
    panel.png, pill.png, knob.png, shield.png  the panel, switch track, switch knob, header picture
  resources/ZarvoSDK/
    AdPlaceholder.json         the ads stand-in's full-screen ad, with its close control
    BannerPlaceholder.json     the ads stand-in's banner strip at the bottom
    ConsentPreview.json        the --dev consent preview panel

The popups are laid out for a 1125 x 2000 reference canvas (matched half by width, half by
height), so they read on a phone held upright (720x1280) and on a desktop window (1280x720).
Run from anywhere:  python3 tools/make_consent_popups.py
"""
import json
import math
import os

import gen_common as gen
from gen_common import write_png

ROOT = os.path.join(gen.out_root(__doc__), "resources")
GDPR = os.path.join(ROOT, "UserConsent", "GDPR")
SDK = os.path.join(ROOT, "ZarvoSDK")
SS = 4


# ---- pictures ---------------------------------------------------------------------------------
def render(w, h, shade):
    """shade(x, y) in 0..1 units of the picture -> (r, g, b, a) floats or None."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade((px + (sx + 0.5) / SS) / w, (py + (sy + 0.5) / SS) / h)
                    if c:
                        acc[0] += c[0] * c[3]
                        acc[1] += c[1] * c[3]
                        acc[2] += c[2] * c[3]
                        acc[3] += c[3]
            n = SS * SS
            a = acc[3] / n
            if acc[3] > 0:
                row.append(tuple(int(round(min(1.0, v / acc[3]) * 255)) for v in acc[:3]) + (int(round(a * 255)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def hexc(s, a=1.0):
    return (int(s[1:3], 16) / 255, int(s[3:5], 16) / 255, int(s[5:7], 16) / 255, a)


def rounded(w, h, r, colour, top=None):
    """A rounded rectangle w x h pixels with corner radius r; `top` shades the upper half."""
    def shade(x, y):
        X, Y = x * w, y * h
        cx = min(max(X, r), w - r)
        cy = min(max(Y, r), h - r)
        if (X - cx) ** 2 + (Y - cy) ** 2 > r * r:
            return None
        if top and Y < h * 0.5:
            return top
        return colour
    return render(w, h, shade)


def knob(size):
    def shade(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.5:
            return None
        return (1, 1, 1, 1) if d < 0.44 else (0.78, 0.78, 0.78, 1)
    return render(size, size, shade)


def shield(size):
    blue, light = hexc("#2F6FDB"), hexc("#FFFFFF")

    def inside(x, y):
        if y < 0.12 or y > 0.95:
            return False
        half = 0.38 if y < 0.55 else 0.38 * math.sqrt(max(0.0, 1 - ((y - 0.55) / 0.40) ** 2))
        return abs(x - 0.5) <= half

    def tick(x, y):
        # a check mark: two thick strokes
        def seg(ax, ay, bx, by):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - (ax + t * dx), y - (ay + t * dy))
        return min(seg(0.33, 0.52, 0.45, 0.66), seg(0.45, 0.66, 0.70, 0.36)) < 0.055

    def shade(x, y):
        if not inside(x, y):
            return None
        return light if tick(x, y) else blue
    return render(size, size, shade)


def pictures():
    os.makedirs(GDPR, exist_ok=True)
    write_png(os.path.join(GDPR, "btn_gdpr_ok.png"), 260, 96, rounded(260, 96, 44, hexc("#2EA44F"), hexc("#3CBF60")))
    write_png(os.path.join(GDPR, "btn_gdpr_ok_grey.png"), 260, 96, rounded(260, 96, 44, hexc("#A8A8A8"), hexc("#B8B8B8")))
    for name in ("btn_gdpr_ok", "btn_gdpr_ok_grey"):
        json.dump({"border": [46, 46, 46, 46]}, open(os.path.join(GDPR, name + ".sprite.json"), "w"))
    write_png(os.path.join(GDPR, "panel.png"), 128, 128, rounded(128, 128, 40, (1, 1, 1, 1)))
    json.dump({"border": [48, 48, 48, 48]}, open(os.path.join(GDPR, "panel.sprite.json"), "w"))
    write_png(os.path.join(GDPR, "pill.png"), 128, 64, rounded(128, 64, 31, (1, 1, 1, 1)))
    json.dump({"border": [32, 32, 32, 32]}, open(os.path.join(GDPR, "pill.sprite.json"), "w"))
    write_png(os.path.join(GDPR, "knob.png"), 64, 64, knob(64))
    write_png(os.path.join(GDPR, "shield.png"), 128, 128, shield(128))


# ---- templates ----------------------------------------------------------------------------------
UI = 5  # the "UI" layer


rect = gen.rect_transform


def centred(size, pos):
    return rect([0.5, 1], [0.5, 1], size, pos)


def obj(name, transform, components=(), children=(), id=None, active=True):
    o = {"name": name, "layer": UI, "transform": transform, "components": list(components)}
    if children:
        o["children"] = list(children)
    if id is not None:
        o["id"] = id
    if not active:
        o["active"] = False
    return o


def text(name, transform, s, size, colour="#202020FF", align="MiddleCenter", id=None):
    c = {"type": "Engine.UI.Text", "text": s, "fontSize": size, "alignment": align, "color": colour, "raycastTarget": False}
    if id is not None:
        c["id"] = id
    return obj(name, transform, [c])


def image(sprite=None, colour="#FFFFFFFF", id=None, raycast=False, kind=None):
    c = {"type": "Engine.UI.Image", "color": colour, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if kind:
        c["imageType"] = kind
    if id is not None:
        c["id"] = id
    return c


def canvas(order, ref=(1125, 2000)):
    return [{"type": "Engine.UI.Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
            {"type": "Engine.UI.CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": list(ref),
             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
            {"type": "Engine.UI.GraphicRaycaster"}]


def full():
    return rect([0, 0], [1, 1], [0, 0], [0, 0])


def switch(name, button_id, slider_id, fill_id, label, pos, width=900):
    """A switch row: a click area (button) over a track with a fill and a knob, and its label."""
    track = obj("Track", rect([0, 0.5], [0, 0.5], [150, 72], [95, 0]),
                [image("UserConsent/GDPR/pill", "#C9CED6FF", kind="Sliced"),
                 {"type": "Engine.UI.Slider", "id": slider_id, "transition": "None", "handleRect": slider_id + 2,
                  "minValue": 0, "maxValue": 1, "value": 0}],
                [obj("Fill", full(), [image("UserConsent/GDPR/pill", "#2EA44FFF", id=fill_id, kind="Filled")]),
                 obj("Handle Slide Area", rect([0, 0], [1, 1], [-72, 0], [0, 0]), [],
                     [obj("Knob", rect([0, 0.5], [0, 0.5], [64, 64], [0, 0]), [image("UserConsent/GDPR/knob")],
                          id=slider_id + 2)])])
    # The knob is found by its object id; the slider moves its anchors.
    return obj(name, centred([width, 110], pos),
               [image(colour="#FFFFFF02", id=button_id + 1, raycast=True),
                {"type": "Engine.UI.Button", "id": button_id, "transition": "None", "targetGraphic": button_id + 1}],
               [track, text("Label", rect([0, 0], [1, 1], [-200, 0], [95, 0]), label, 34, align="MiddleLeft")])


def gdpr_canvas():
    panel_w, panel_h = 1000, 1180
    body = ("Snackora and its partners use your device's advertising identifier and how you play to show ads, "
            "count installs and improve the game. You can change this later.")
    panel = obj("Popup", rect([0.5, 0.5], [0.5, 0.5], [panel_w, panel_h], [0, 0]),
                [image("UserConsent/GDPR/panel", "#FFFFFFFF", id=3, raycast=True, kind="Sliced")],
                [obj("Shield", centred([150, 150], [0, -110]), [image("UserConsent/GDPR/shield")]),
                 text("Title", centred([900, 80], [0, -230]), "Your privacy matters", 56, "#1B2A41FF"),
                 text("Body", centred([880, 230], [0, -390]), body, 33, "#3A4656FF"),
                 switch("ConfirmSwitch", 20, 30, 40, "I am 16 years of age or older", [0, -580]),
                 switch("ConsentSwitch", 22, 33, 41, "I agree to personalised ads and analytics", [0, -700]),
                 obj("PrivacyLink", centred([640, 70], [0, -810]),
                     [image(colour="#FFFFFF02", id=51, raycast=True),
                      {"type": "Engine.UI.Button", "id": 50, "transition": "None", "targetGraphic": 51}],
                     [text("Label", full(), "Read our privacy policy", 32, "#2F6FDBFF")]),
                 text("Warning", centred([900, 60], [0, -885]), "Switch on both to continue", 30, "#D0342CFF", id=60),
                 obj("ValidateButton", centred([520, 124], [0, -1040]),
                     [image("UserConsent/GDPR/btn_gdpr_ok_grey", id=71, raycast=True, kind="Sliced"),
                      {"type": "Engine.UI.Button", "id": 70, "transition": "None", "targetGraphic": 71}],
                     [text("Label", full(), "Accept", 44, "#FFFFFFFF")])])
    shade = obj("Shade", full(), [image(colour="#000000A0", raycast=True)])
    root = obj("GDPRCanvas", full(),
               canvas(200) + [{"type": "ZarvoSDK.UserConsent.GDPRConsentPopup", "confirmSlider": 30, "consentSlider": 33,
                               "confirmSliderFill": 40, "consentSliderFill": 41, "warningText": 60,
                               "privatePolicyLink": 50, "validateBtn": 70, "popupTransform": 3, "canvasScaler": 2,
                               "confirmSwitch": 20, "consentSwitch": 22}],
               [shade, panel])
    root["components"][1]["id"] = 2
    # Transforms are referenced by the id of their object entry's transform.
    panel["transform"]["id"] = 3
    del panel["components"][0]["id"]
    return root


def optout_canvas():
    panel = obj("Popup", rect([0.5, 0.5], [0.5, 0.5], [1000, 1000], [0, 0]),
                [image("UserConsent/GDPR/panel", "#FFFFFFFF", raycast=True, kind="Sliced")],
                [obj("Shield", centred([130, 130], [0, -100]), [image("UserConsent/GDPR/shield")]),
                 text("Title", centred([900, 80], [0, -210]), "Your privacy choices", 54, "#1B2A41FF"),
                 text("Body", centred([880, 100], [0, -300]), "Switch off what you do not want.", 33, "#3A4656FF"),
                 obj("SliderZone", centred([900, 420], [0, -560]),
                     [{"type": "Engine.UI.VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}]),
                 obj("ValidateButton", centred([520, 124], [0, -870]),
                     [image("UserConsent/GDPR/btn_gdpr_ok", id=71, raycast=True, kind="Sliced"),
                      {"type": "Engine.UI.Button", "id": 70, "transition": "ColorTint", "targetGraphic": 71}],
                     [text("Label", full(), "Save", 44, "#FFFFFFFF")])])
    panel["transform"]["id"] = 3
    panel["children"][3]["transform"]["id"] = 4
    root = obj("GDPROptOutCanvas", full(),
               canvas(200) + [{"type": "ZarvoSDK.UserConsent.GDPROptOutPopup", "validateBtn": 70, "popupTransform": 3,
                               "canvasScaler": 2, "sliderZone": 4}],
               [obj("Shade", full(), [image(colour="#000000A0", raycast=True)]), panel])
    root["components"][1]["id"] = 2
    return root


def module_row():
    row = switch("ModuleConsentSlider", 20, 30, 40, "Module", [0, 0])
    row["transform"] = rect([0.5, 1], [0.5, 1], [900, 110], [0, 0])
    label = row["children"][1]
    label["components"][0]["id"] = 80
    row["components"].append({"type": "ZarvoSDK.UserConsent.ConsentSliderController", "consentSlider": 30,
                              "consentSliderFill": 40, "moduleName": 80, "consentSwitch": 20})
    return row


def ccpa_canvas():
    panel = obj("Popup", rect([0.5, 0.5], [0.5, 0.5], [1000, 600], [0, 0]),
                [image("UserConsent/GDPR/panel", "#FFFFFFFF", raycast=True, kind="Sliced")],
                [text("Title", centred([900, 80], [0, -90]), "Do not sell my data", 54, "#1B2A41FF"),
                 text("Body", centred([880, 200], [0, -250]), "We share data with partners to show ads.", 33, "#3A4656FF"),
                 obj("ValidateButton", centred([520, 124], [0, -470]),
                     [image("UserConsent/GDPR/btn_gdpr_ok", id=71, raycast=True, kind="Sliced"),
                      {"type": "Engine.UI.Button", "id": 70, "targetGraphic": 71}],
                     [text("Label", full(), "OK", 44, "#FFFFFFFF")])])
    return obj("CCPACanvas", full(), canvas(200) + [{"type": "ZarvoSDK.UserConsent.CCPAConsentPopup", "validateBtn": 70}],
               [obj("Shade", full(), [image(colour="#000000A0", raycast=True)]), panel])


def ad_placeholder():
    close = obj("Close", rect([1, 1], [1, 1], [120, 120], [-90, -90]),
                [image(colour="#FFFFFFFF", id=11, raycast=True),
                 {"type": "Engine.UI.Button", "id": 10, "targetGraphic": 11}],
                [text("X", full(), "X", 60, "#202020FF")])
    return obj("AdPlaceholder", full(),
               canvas(300) + [image(colour="#1B1F2AF0", raycast=True),
                              {"type": "ZarvoSDK.AdsMediationModule.AdPlaceholderView", "label": 20, "closeButton": 10}],
               [text("Label", rect([0, 0.5], [1, 0.5], [-100, 200], [0, 0]), "Ad (stand-in)", 72, "#FFFFFFFF", id=20),
                text("Hint", rect([0, 0.5], [1, 0.5], [-100, 100], [0, -150]),
                     "Ads stand-in: the close control appears after a few seconds", 32, "#B8C0D0FF"),
                close])


def banner_placeholder():
    strip = obj("Strip", rect([0, 0], [1, 0], [0, 150], [0, 75]),
                [image(colour="#1B1F2AE0", raycast=True)],
                [text("Label", full(), "Banner ad (stand-in)", 40, "#FFFFFFFF", id=20)])
    return obj("BannerPlaceholder", full(),
               canvas(250) + [{"type": "ZarvoSDK.AdsMediationModule.AdPlaceholderView", "label": 20}], [strip])


def consent_preview():
    # Top left under the currency counters, clear of the simulation figures at the top right and
    # of the buttons along the bottom; the panel sets its own height to its text.
    panel = obj("Panel", rect([0, 1], [0, 1], [340, 200], [20, -110], pivot=[0, 1]),
                [image(colour="#101418D8", raycast=False)],
                [text("Title", rect([0, 1], [1, 1], [-24, 34], [0, -21]), "SDK consent preview (--dev)", 18, "#FFD54AFF"),
                 text("Body", rect([0, 0], [1, 1], [-24, -50], [0, -13]), "", 13, "#E8ECF2FF", align="UpperLeft", id=20)],
                id=21)
    return obj("ConsentPreview", full(),
               canvas(150, (1280, 720)) + [{"type": "ZarvoSDK.ConsentPreviewPanel", "body": 20, "panel": 21,
                                            "bottomClearance": 330}], [panel])


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    pictures()
    write(os.path.join(GDPR, "GDPRCanvas.json"), gdpr_canvas())
    write(os.path.join(GDPR, "GDPROptOutCanvas.json"), optout_canvas())
    write(os.path.join(GDPR, "ModuleConsentSlider.json"), module_row())
    write(os.path.join(GDPR, "CCPACanvas.json"), ccpa_canvas())
    os.makedirs(SDK, exist_ok=True)
    write(os.path.join(SDK, "AdPlaceholder.json"), ad_placeholder())
    write(os.path.join(SDK, "BannerPlaceholder.json"), banner_placeholder())
    write(os.path.join(SDK, "ConsentPreview.json"), consent_preview())


if __name__ == "__main__":
    main()
