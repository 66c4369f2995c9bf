#!/usr/bin/env python3
"""Measures raw 16-bit signed little-endian stereo audio (what SDL's disk writer writes for our
device): its length, peak and RMS level. Fails (exit 1) when it is shorter than --min-seconds,
silent (RMS below -60 dBFS), or clipped (any sample at full scale)."""
import argparse, array, math, sys

RATE, CHANNELS = 44100, 2

def main():
    p = argparse.ArgumentParser()
    p.add_argument("raw")
    p.add_argument("--min-seconds", type=float, default=1.0)
    a = p.parse_args()
    samples = array.array("h")
    with open(a.raw, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    seconds = len(samples) / CHANNELS / RATE
    if not samples:
        print("FAIL: no audio written")
        return 1
    peak = max(max(samples), -min(samples))
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    clipped = sum(1 for s in samples if s >= 32767 or s <= -32767)
    db = lambda v: 20 * math.log10(max(v, 1e-9) / 32767)
    print("audio: %.1f s, peak %d (%.1f dBFS), rms %.0f (%.1f dBFS), %d samples at full scale"
          % (seconds, peak, db(peak), rms, db(rms), clipped))
    ok = True
    if seconds < a.min_seconds:
        print("FAIL: only %.1f s written (want %.1f)" % (seconds, a.min_seconds)); ok = False
    if db(rms) < -60:
        print("FAIL: silent"); ok = False
    if clipped:
        print("FAIL: clipped"); ok = False
    return 0 if ok else 1

if __name__ == "__main__":
    sys.exit(main())
