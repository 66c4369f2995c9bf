#!/usr/bin/env python3
"""Takes a screenshot of the restaurant for every level of every unit (every other unit at the
level a new restaurant has) and checks that each level adds something a player sees.

  python3 tools/shoot_levels.py [--out DIR] [--game build/app/snackora] [--unit ID]... [--jobs N]
                                [--window WxH] [--min-pixels N] [--no-check]

Writes DIR/<unit>_<level>.png (default DIR: level-shots), 1280x720, at 3 s of game time, each from
a fresh data folder holding that unit's save. The playground and the party room lie west of the
building, beyond the view a game opens with, so their shots first drag the view over to them.

Then, for each unit, every level's shot is compared with the one of the level below it
(tools/compare_images.py): fewer than --min-pixels pixels differing by more than 24 in a channel
means the level shows nothing new, and the tool names each such unit and level and exits with 1
(2 when a shot could not be taken). --window takes the shots at another size (720x1280: as a
phone held upright); the pixel count then scales with its area."""
import argparse, concurrent.futures, json, math, os, shutil, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import compare_images  # noqa: E402

SIZE = (1280, 720)
# How far to drag the view (pixels, y up as the input script counts) to bring a unit beyond the
# first view to the middle of the screen. The view shows the building at about the same scale
# on a landscape and a portrait screen, so the distance holds for both; it is dragged in steps
# from the middle of the screen (away from the buttons at its edges).
PANS = {"playground": (540, 30), "room_party": (580, -340)}
# Pixels a level must change in a 1280x720 shot: the smallest new looks (a tip jar, a jar of
# sweets, a row of fry boxes) change about 140 to 160.
MIN_PIXELS = 100
THRESHOLD = 24


def units():
    """(id, max level) of every unit of the configuration collection."""
    with open(os.path.join(REPO, "resources", "UnitConfigCollection.json")) as f:
        paths = json.load(f)["_collection"]
    out = []
    for p in paths:
        with open(os.path.join(REPO, "resources", p + ".json")) as f:
            d = json.load(f)
        c = d["_config"]
        if "_reference" in d:
            with open(os.path.join(REPO, "resources", d["_reference"] + ".json")) as f:
                ref = json.load(f)["_config"]
            c = {**ref, **{k: v for k, v in c.items() if v is not None}}
        out.append((c["id"], int(c["maxLevel"])))
    return out


def pan_script(offset, size):
    """Input script lines that drag the view by offset, in steps that start in the middle of the
    screen and stay within its inner 80 %."""
    dx, dy = offset
    w, h = size
    steps = max(1, math.ceil(max(abs(dx) / (0.4 * w), abs(dy) / (0.4 * h))))
    cx, cy = w // 2, h // 2
    return "".join("%.1f drag %d %d %d %d 0.3\n" % (1.0 + 0.4 * k, cx, cy, cx + dx / steps, cy + dy / steps) for k in range(steps))


def shoot(game, out, unit, level, size):
    data = tempfile.mkdtemp(prefix="snackora-level-")
    try:
        folder = os.path.join(data, "balance", "upgrades")
        os.makedirs(folder)
        with open(os.path.join(folder, "unit_model_%s.data" % unit), "w") as f:
            json.dump({"_level": level, "Id": unit, "LockStatus": 3, "TimeToUnlock": 0.0}, f, separators=(",", ":"))
        png = os.path.join(out, "%s_%d.png" % (unit, level))
        cmd = [game, "--screenshot", png, "--at", "3", "--window", "%dx%d" % size, "--seed", "1", "--data-dir", data]
        if unit in PANS:
            script = os.path.join(data, "pan.txt")
            with open(script, "w") as f:
                f.write(pan_script(PANS[unit], size))
            cmd += ["--input", script]
        r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        return png if r.returncode == 0 else "%s: %s" % (png, r.stderr.strip()[-200:])
    finally:
        shutil.rmtree(data, ignore_errors=True)


def differing(before, after):
    """Pixels two shots differ in (more than THRESHOLD in a channel)."""
    w, h, a = compare_images.read_png(before)
    w2, h2, b = compare_images.read_png(after)
    if (w, h) != (w2, h2):
        return -1
    return compare_images.differences(a, b, w, h, THRESHOLD)[0]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default="level-shots")
    ap.add_argument("--game", default=os.path.join(REPO, "build", "app", "snackora"))
    ap.add_argument("--unit", action="append", help="only these units (default: all)")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--window", default="%dx%d" % SIZE, help="screen size of the shots")
    ap.add_argument("--min-pixels", type=int, help="pixels a level must change (default %d at 1280x720)" % MIN_PIXELS)
    ap.add_argument("--no-check", action="store_true", help="only take the shots")
    a = ap.parse_args()
    size = tuple(int(v) for v in a.window.lower().split("x"))
    least = a.min_pixels if a.min_pixels is not None else max(1, round(MIN_PIXELS * size[0] * size[1] / (SIZE[0] * SIZE[1])))
    os.makedirs(a.out, exist_ok=True)
    chosen = [(u, top) for u, top in units() if not a.unit or u in a.unit]
    todo = [(u, level) for u, top in chosen for level in range(0, top + 1)]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for result in pool.map(lambda t: shoot(a.game, a.out, *t, size), todo):
            print(result)
            failed += result.endswith(".png") is False
    if failed:
        return 2
    if a.no_check:
        return 0
    pairs = [(u, level) for u, top in chosen for level in range(1, top + 1)]
    shot = lambda u, level: os.path.join(a.out, "%s_%d.png" % (u, level))
    dull = []
    with concurrent.futures.ProcessPoolExecutor(a.jobs) as pool:
        counts = pool.map(differing, [shot(u, level - 1) for u, level in pairs], [shot(u, level) for u, level in pairs])
        for (u, level), n in zip(pairs, counts):
            if n < least:
                dull.append("%s level %d: %d pixels differ from level %d (at least %d expected)" % (u, level, n, level - 1, least))
    for line in dull:
        print("shows nothing new: " + line, file=sys.stderr)
    print("%d levels checked, %d show nothing new" % (len(pairs), len(dull)))
    return 1 if dull else 0


if __name__ == "__main__":
    sys.exit(main())
