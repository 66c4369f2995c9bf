#!/usr/bin/env python3
"""The pacing of the idle economy, from the shipped configuration (standard library only).

Reads the units (resources/UnitConfigCollection.json and resources/Balance/), the income formula
(resources/Economy/Income.json) and the payout interval of the profit calculator in "MainScene",
and plays a player who, after every payout, buys the cheapest level the soft currency covers
(a level whose cost also has a hard part is bought only while the 100 starting gems cover it; a
locked level pays its unlock price and opens after its waiting time). The formulas are the game's:
a unit's ability and cost series, the income component's passengers and ticket price, and the
profit calculator's payout in whole tens.

Writes docs/images/pacing.png: soft currency and income per minute over the first 24 hours
(purchases marked on the time axis) and the level of every unit, and prints the checks the
configuration is tuned for: the first purchase within a minute, no gap longer than a few minutes
in the first hour, and the last levels days away.

    python3 tools/plot_pacing.py [--hours 24] [--out docs/images/pacing.png]
"""
import argparse
import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
RES = os.path.join(ROOT, "resources")
sys.path.insert(0, HERE)
from make_currency_icons import write_png  # noqa: E402


def load(path):
    with open(os.path.join(RES, path + ".json")) as f:
        return json.load(f)


# ---- the configuration -------------------------------------------------------------------------

def units():
    out = {}
    for path in load("UnitConfigCollection")["_collection"]:
        asset = load(path)
        config = dict(asset["_config"])
        if "_reference" in asset:
            base = dict(load(asset["_reference"])["_config"])
            base.update(config)
            config = base
        out[config["id"]] = config
    return out


def series(method, s, t, n):
    if method == "none":
        return s
    if method == "minus":
        return s - t * n
    if method == "mul":
        return s * t ** n
    if method == "pow":
        return s ** (t ** n)
    return s + t * n


def ability(u, level):
    """0 at level 0, the start value at level 1 (the series at level - 1)."""
    if level <= 0:
        return 0.0
    return series(u.get("abilityMethod", "plus"), u.get("abilityStartValue", 0), u.get("abilityStep", 0), level - 1)


def whole(amount):
    """A price in whole coins, as the game rounds each figure where it computes it (halves away from zero)."""
    return math.floor(amount + 0.5) if amount >= 0 else -math.floor(-amount + 0.5)


def cost(u, level):
    """{currency: amount} of the step from `level` to the next (an unlocking lock's own price)."""
    for lock in u.get("unitLocks", []):
        if lock["level"] == level and lock.get("unlockCost"):
            return {c["type"]: whole(c["amount"]) for c in lock["unlockCost"]}
    out = {}
    for s in u.get("cost", {}).get("calculated", []):
        index = max(0, level - s.get("indexOffset", 0))
        if index < s.get("startLevel", 0) or (s.get("endLevel", -1) >= 0 and index > s["endLevel"]):
            continue
        amount = whole(series(s.get("valueMethod", "plus"), s["startValue"], s["valueStep"], index))
        if amount > 0:
            out[s["type"]] = out.get(s["type"], 0) + amount
    return out


def unlock_time(u, level):
    for lock in u.get("unitLocks", []):
        if lock["level"] == level:
            return lock["unlockTime"]
    return 0


def interval():
    for o in load("Scenes/MainScene")["objects"]:
        stack = [o]
        while stack:
            x = stack.pop()
            for c in x.get("components", []):
                if c.get("type") == "Economics.ProfitCalculator":
                    return float(c.get("_interval", 6.0))
            stack += x.get("children", [])
    return 6.0


# ---- the income formula (as the game's RestaurantIncome reads Economy/Income.json) -----------------

def term_sum(terms, abilities):
    return sum(t["weight"] * abilities.get(t["unit"], 0.0) for t in terms)


def income(config, abilities):
    """(customers a minute, ticket price)."""
    p = config["passengers"]
    limits = [l.get("base", 0.0) + term_sum(l["terms"], abilities) for l in p["limits"]]
    customers = p.get("base", 0.0) + (min(limits) if limits else 0.0) + term_sum(p.get("extras", []), abilities)
    t = config["ticket"]
    ticket = t.get("base", 0.0) + term_sum(t["terms"], abilities)
    return max(0, math.floor(customers + 0.5)), max(0.0, ticket)


def payout(ticket, customers, seconds):
    """The profit calculator's payout: whole tens, halves to even, in 32-bit floating point."""
    p = struct.unpack("f", struct.pack("f", ticket * customers / 60.0 * seconds))[0]
    return 10.0 * round(struct.unpack("f", struct.pack("f", p / 10.0))[0])


# ---- the player ---------------------------------------------------------------------------------

def play(hours, soft=0.0, hard=100.0):
    us = units()
    config = load("Economy/Income")
    step = interval()
    levels = {i: u.get("initialLevel", 0) for i, u in us.items()}
    opening = {}  # unit -> second its unlock ends
    purchases, samples = [], []
    t = 0.0
    end = hours * 3600.0
    while t < end:
        t += step
        for i, when in list(opening.items()):
            if when <= t:
                levels[i] += 1
                del opening[i]
        abilities = {i: ability(us[i], levels[i]) for i in us}
        customers, ticket = income(config, abilities)
        pay = payout(ticket, customers, step)
        soft += pay
        while True:
            best = None
            for i, u in us.items():
                if i in opening or levels[i] >= u["maxLevel"]:
                    continue
                c = cost(u, levels[i])
                if c.get("soft", 0) <= soft and c.get("hard", 0) <= hard:
                    if best is None or c.get("soft", 0) < best[1].get("soft", 0):
                        best = (i, c)
            if not best:
                break
            i, c = best
            soft -= c.get("soft", 0)
            hard -= c.get("hard", 0)
            wait = unlock_time(us[i], levels[i])
            if wait > 0:
                opening[i] = t + wait
            else:
                levels[i] += 1
            purchases.append((t, i, levels[i] + (1 if wait > 0 else 0), c.get("soft", 0)))
        if not samples or t - samples[-1][0] >= 60.0 or t >= end:
            samples.append((t, soft, pay * 60.0 / step, dict(levels)))
    return us, purchases, samples


# ---- a small raster plot ------------------------------------------------------------------------

FONT = {  # 3x5 glyphs, rows top to bottom
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", "k": "100101110101101", "K": "101101110101101", "M": "101111111101101",
    "B": "110101110101110", "T": "111010010010010",
    "h": "100100111101101", "/": "001001010100100", "m": "000000111111101", "i": "010000010010010",
    "n": "000000110101101", "s": "000011010001110", "o": "000010101101010", "f": "011010111010010",
    "t": "010111010010011", "l": "110010010010111", "v": "000000101101010", "e": "000010111100011",
    "c": "000011100100011", "a": "000011101101011", "r": "000000011100100", "d": "001001011101011",
    "p": "000110101110100", "u": "000000101101011", "g": "000011101011110", "y": "000101011001110",
    "w": "000000101111111", "b": "100100110101110", "_": "000000000000111", " ": "000000000000000",
    "+": "000010111010000", "-": "000000111000000", ".": "000000000000010", ":": "000010000010000",
    "x": "000000101010101", "z": "000111001010111", "L": "100100100100111", "(": "010100100100010",
    ")": "010001001001010", ",": "000000000010100", "q": "000011101011001", "j": "001000001001110",
}


class Canvas:
    def __init__(self, w, h, bg=(255, 255, 255)):
        self.w, self.h = w, h
        self.px = [[bg + (255,) for _ in range(w)] for _ in range(h)]

    def dot(self, x, y, col):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = col + (255,)

    def rect(self, x0, y0, x1, y1, col):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y][x] = col + (255,)

    def line(self, x0, y0, x1, y1, col, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(n + 1):
            x = x0 + (x1 - x0) * k / n
            y = y0 + (y1 - y0) * k / n
            for dx in range(width):
                for dy in range(width):
                    self.dot(x + dx - width // 2, y + dy - width // 2, col)

    def text(self, x, y, s, col=(40, 40, 40), scale=2):
        for ch in s:
            g = FONT.get(ch, FONT[" "])
            for r in range(5):
                for c in range(3):
                    if g[r * 3 + c] == "1":
                        self.rect(x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale, col)
            x += 4 * scale


COLOURS = [(228, 87, 46), (41, 115, 178), (77, 175, 74), (152, 78, 163), (255, 127, 0), (166, 86, 40),
           (247, 129, 191), (90, 90, 90), (23, 190, 207), (188, 189, 34), (31, 119, 180), (214, 39, 40),
           (140, 86, 75), (44, 160, 44)]


def short(n):
    """The game's short notation: three significant digits, cut, with K, M, B, T, aa, ab, ..."""
    n = math.floor(abs(n) + 1e-9)
    if n < 1000:
        return "%d" % n
    group = 0
    while n >= 1000 ** (group + 1):
        group += 1
    v = n / 1000 ** group
    decimals = 0 if v >= 100 else 1 if v >= 10 else 2
    text = ("%.*f" % (decimals, math.floor(v * 10 ** decimals + 1e-6) / 10 ** decimals))
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    suffix = "KMBT"[group - 1] if group <= 4 else chr(97 + (group - 5) // 26 % 26) + chr(97 + (group - 5) % 26)
    return text + suffix


def panel(cv, top, height, title, hours, series_list, purchases=None, log=False):
    left, right = 110, cv.w - 240
    bottom = top + height
    cv.text(left, top - 26, title, scale=3)
    cv.line(left, bottom, right, bottom, (0, 0, 0))
    cv.line(left, top, left, bottom, (0, 0, 0))
    vmax = max(max(v for _, v in pts) for _, _, pts in series_list) or 1.0
    lo = 1.0
    def ypos(v):
        if log:
            v = max(v, lo)
            return bottom - (math.log10(v) - math.log10(lo)) / (math.log10(vmax) - math.log10(lo) + 1e-9) * height
        return bottom - v / vmax * height
    ticks = []
    if log:
        d = 1.0
        while d <= vmax:
            ticks.append(d)
            d *= 10
    else:
        ticks = [vmax * k / 4 for k in range(5)]
    for v in ticks:
        y = ypos(v)
        cv.line(left - 5, y, left, y, (0, 0, 0))
        cv.line(left + 1, y, right, y, (232, 232, 232))
        cv.text(left - 8 - len(short(v)) * 8, y - 5, short(v))
    for h in range(0, int(hours) + 1, max(1, int(hours) // 12)):
        x = left + h / hours * (right - left)
        cv.line(x, bottom, x, bottom + 5, (0, 0, 0))
        cv.text(x - 8, bottom + 10, "%dh" % h)
    if purchases:
        for t, _, _, _ in purchases:
            x = left + t / 3600.0 / hours * (right - left)
            cv.line(x, bottom - 8, x, bottom, (200, 40, 40))
    for k, (name, col, pts) in enumerate(series_list):
        prev = None
        for t, v in pts:
            p = (left + t / 3600.0 / hours * (right - left), ypos(v))
            if prev:
                cv.line(prev[0], prev[1], p[0], p[1], col, 2)
            prev = p
        cv.rect(right + 20, top + k * 18 + 2, right + 34, top + k * 18 + 12, col)
        cv.text(right + 40, top + k * 18, name)


def plot(path, hours, us, purchases, samples):
    cv = Canvas(1400, 1100)
    cv.text(110, 20, "the first %d hours of a player who buys the cheapest level (red ticks: purchases)" % hours, scale=3)
    panel(cv, 90, 260, "soft currency", hours, [("soft", (230, 160, 20), [(t, s) for t, s, _, _ in samples])],
          purchases, log=True)
    panel(cv, 420, 260, "income a minute", hours, [("income/min", (41, 115, 178), [(t, i) for t, _, i, _ in samples])],
          purchases)
    ids = sorted(us)
    panel(cv, 750, 300, "unit levels", hours,
          [(i, COLOURS[k % len(COLOURS)], [(t, lv[i]) for t, _, _, lv in samples]) for k, i in enumerate(ids)])
    write_png(path, cv.w, cv.h, cv.px)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--hours", type=float, default=24)
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "images", "pacing.png"))
    ap.add_argument("--no-plot", action="store_true", help="only print the checks")
    args = ap.parse_args()
    us, purchases, samples = play(args.hours)
    times = [0.0] + [p[0] for p in purchases if p[0] <= 3600]
    gaps = [b - a for a, b in zip(times, times[1:])]
    paid = [p for p in purchases if p[3] > 0]
    print("first purchase with soft currency after %.0f s (%s)" % (paid[0][0], paid[0][1]) if paid else "no purchase")
    print("purchases in the first hour: %d, longest gap %.0f s" % (len(times) - 1, max(gaps) if gaps else 0))
    print("purchases in %g h: %d; income a minute at the end: %s" % (args.hours, len(purchases), short(samples[-1][2])))
    left = [(i, us[i]["maxLevel"] - lv) for i, lv in samples[-1][3].items() if lv < us[i]["maxLevel"]]
    print("levels still to buy after %g h: %d (%s)" % (args.hours, sum(n for _, n in left),
                                                        ", ".join("%s %d" % e for e in sorted(left))))
    final = samples[-1]
    rest = sum(cost(us[i], level).get("soft", 0)
               for i, now in final[3].items() for level in range(now, us[i]["maxLevel"]))
    print("the levels left cost %s soft: %.1f days at the last income" % (short(rest), rest / max(final[2], 1) / 1440))
    if not args.no_plot:
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        plot(args.out, int(args.hours), us, purchases, samples)
        print("wrote", os.path.relpath(args.out, os.getcwd()))


if __name__ == "__main__":
    main()
