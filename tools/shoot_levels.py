#!/usr/bin/env python3
"""Takes a screenshot of the restaurant for every level of every unit, so one can check that each
level adds something a player sees (every other unit at the level a new restaurant has).

  python3 tools/shoot_levels.py [--out DIR] [--game build/app/snackora] [--unit ID]... [--jobs N]

Writes DIR/<unit>_<level>.png (default DIR: level-shots), 1280x720, at 3 s of game time, each from
a fresh data folder holding that unit's save. Compare neighbours (tools/compare_images.py) or look
at them side by side."""
import argparse, concurrent.futures, json, os, shutil, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, ".."))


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


def shoot(game, out, unit, level):
    data = tempfile.mkdtemp(prefix="snackora-level-")
    try:
        folder = os.path.join(data, "balance", "upgrades")
        os.makedirs(folder)
        with open(os.path.join(folder, "unit_model_%s.data" % unit), "w") as f:
            json.dump({"_level": level, "Id": unit, "LockStatus": 3, "TimeToUnlock": 0.0}, f, separators=(",", ":"))
        png = os.path.join(out, "%s_%d.png" % (unit, level))
        r = subprocess.run([game, "--screenshot", png, "--at", "3", "--window", "1280x720", "--seed", "1", "--data-dir", data],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        return png if r.returncode == 0 else "%s: %s" % (png, r.stderr.strip()[-200:])
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default="level-shots")
    ap.add_argument("--game", default=os.path.join(REPO, "build", "app", "snackora"))
    ap.add_argument("--unit", action="append", help="only these units (default: all)")
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    todo = [(u, level) for u, top in units() if not a.unit or u in a.unit for level in range(0, top + 1)]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for result in pool.map(lambda t: shoot(a.game, a.out, *t), todo):
            print(result)
            failed += result.endswith(".png") is False
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
