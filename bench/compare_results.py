#!/usr/bin/env python3
"""Reads base-N.json and this-N.json (Google Benchmark's JSON output) from a folder and prints,
per benchmark, the median real time of each side, the ratio this/base, and the medians of the
counters both report (fps)."""
import glob, json, os, statistics, sys

def load(folder, side):
    runs = {}
    for path in sorted(glob.glob(os.path.join(folder, side + "-*.json"))):
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                    continue
                runs.setdefault(b["name"], []).append(b)
    return runs

def median(runs, key):
    vals = [r[key] for r in runs if key in r]
    return statistics.median(vals) if vals else None

def main():
    folder = sys.argv[1]
    base, this = load(folder, "base"), load(folder, "this")
    names = [n for n in this if n in base] + [n for n in this if n not in base]
    width = max([len(n) for n in names] + [20])
    print("%-*s %14s %14s %8s  %s" % (width, "benchmark", "base", "this", "ratio", "counters (base -> this)"))
    for n in names:
        t = this[n]
        unit = t[0].get("time_unit", "ns")
        tt = median(t, "real_time")
        if n not in base:
            print("%-*s %14s %11.3f %s %8s" % (width, n, "-", tt, unit, "new"))
            continue
        b = base[n]
        bt = median(b, "real_time")
        counters = []
        standard = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
                    "items_per_second", "bytes_per_second"}
        for key in sorted(t[0]):
            if key not in standard and isinstance(t[0][key], (int, float)):
                counters.append("%s %.1f -> %.1f" % (key, median(b, key) or 0, median(t, key) or 0))
        print("%-*s %11.3f %s %11.3f %s %8.2f  %s" % (width, n, bt, unit, tt, unit, tt / bt if bt else 0, ", ".join(counters)))

if __name__ == "__main__":
    main()
