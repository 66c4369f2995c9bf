#!/usr/bin/env python3
"""Writes the game's sounds to resources/Audio/*.wav: every one synthesised here, so this script
is their source. Standard library only; the output is the same on every run (fixed seeds).

All files are 16-bit mono at 22050 Hz. The mix is set here, not in the game: effects peak at
about -6 dBFS (0.5), the ambience loops sit well under them (peaks of 0.1 to 0.2), so the loops,
a payout and a click together stay below full scale even before the mixer's limiter. Loops are
cross-faded end into start, so they repeat without a seam. Run it again after editing; the
script prints each file's peak and RMS level."""
import math, os, random, struct, wave

import gen_common as gen

RATE = 22050
OUT = os.path.join("resources", "Audio")
TAU = 2 * math.pi

# ---- building blocks -----------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)

def tone(freq, seconds, harmonics=((1, 1.0),), attack=0.005, decay=None, glide=None):
    """A sum of sine partials with a linear attack and an exponential decay (time constant
    `decay` seconds, or none). `glide` bends the pitch to freq * glide by the end."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + (glide - 1) * t / seconds) if glide else freq
        phase += TAU * f / RATE
        v = sum(a * math.sin(k * phase) for k, a in harmonics)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        out.append(v * env)
    return out

def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]

def lowpass(x, cutoff):
    a = 1 - math.exp(-TAU * cutoff / RATE)
    y, s = [], 0.0
    for v in x:
        s += a * (v - s)
        y.append(s)
    return y

def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]

def bandpass(x, centre, q, centre_end=None):
    """RBJ band-pass (constant peak gain); the centre may sweep linearly to centre_end."""
    y, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    n = len(x)
    for i, v in enumerate(x):
        f = centre if centre_end is None else centre + (centre_end - centre) * i / max(1, n - 1)
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        out = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, out
        y.append(out)
    return y

def envelope(x, points):
    """Multiplies by a piecewise-linear envelope given as (time s, level) points."""
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        for (t0, l0), (t1, l1) in zip(points, points[1:]):
            if t0 <= t <= t1:
                level = l0 + (l1 - l0) * (t - t0) / max(1e-9, t1 - t0)
                break
        else:
            level = points[-1][1]
        out.append(v * level)
    return out

def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]

def at(x, seconds):
    """The sound `x` starting `seconds` later."""
    return silence(seconds) + x

def scale(x, peak):
    """Normalises to the given peak level."""
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]

def fade_ends(x, seconds=0.004):
    n = min(len(x) // 2, int(seconds * RATE))
    for i in range(n):
        x[i] *= i / n
        x[-1 - i] *= i / n
    return x

def seamless(x, crossfade):
    """A loop of len(x) - crossfade samples whose end runs into its start without a seam."""
    f = int(crossfade * RATE)
    n = len(x) - f
    y = x[:n]
    for i in range(f):
        w = i / f
        y[i] = x[i] * w + x[n + i] * (1 - w)
    return y

def babble(seconds, rng, pitch_range, voices, syllable, level_jitter=0.5):
    """Many distant voices: glottal pulse trains through two moving formants, in syllables."""
    out = [0.0] * int(seconds * RATE)
    for _ in range(voices):
        t = rng.uniform(0, syllable)
        base = rng.uniform(*pitch_range)
        while t < seconds:
            dur = rng.uniform(0.6, 1.4) * syllable
            n, start = int(dur * RATE), int(t * RATE)
            f0 = base * rng.uniform(0.85, 1.2)
            f1, f2 = rng.uniform(350, 850), rng.uniform(900, 2400)
            phase = 0.0
            src = []
            for i in range(n):
                phase += f0 * (1 + 0.08 * math.sin(TAU * 3 * i / RATE)) / RATE
                src.append((phase % 1.0) * 2 - 1)  # a saw stands in for the glottal pulse
            voiced = mix(bandpass(src, f1, 4), scale(bandpass(src, f2, 6), 0.5))
            level = 1 - level_jitter * rng.random()
            for i, v in enumerate(voiced):
                if start + i >= len(out):
                    break
                env = math.sin(math.pi * i / n) ** 2
                out[start + i] += v * env * level
            t += dur + rng.uniform(0.05, 0.5) * syllable
    return out

# ---- the sounds ----------------------------------------------------------------------------

def button_click(rng):
    tick = envelope(highpass(noise(0.012, rng), 2500), [(0, 1), (0.012, 0)])
    blip = tone(2600, 0.045, ((1, 1.0), (2, 0.25)), attack=0.001, decay=0.009)
    return scale(fade_ends(mix(scale(tick, 0.6), blip)), 0.45)

def button_thud(rng):
    body = tone(120, 0.16, ((1, 1.0), (2, 0.3)), attack=0.002, decay=0.045, glide=0.55)
    knock = envelope(lowpass(noise(0.03, rng), 500), [(0, 1), (0.03, 0)])
    return scale(fade_ends(mix(body, scale(knock, 0.5))), 0.5)

def coin_payout(rng):
    bell = ((1, 1.0), (2.76, 0.25), (5.4, 0.08))
    a = tone(988, 0.12, bell, attack=0.002, decay=0.06)
    b = tone(1319, 0.45, bell, attack=0.002, decay=0.14)
    return scale(fade_ends(mix(a, at(b, 0.085))), 0.5)

def purchase(rng):
    # The till: the drawer's rattle and slam, then the bell.
    rattle = envelope(bandpass(noise(0.09, rng), 1800, 2.0), [(0, 0), (0.01, 1), (0.09, 0)])
    slam = envelope(lowpass(noise(0.06, rng), 900), [(0, 1), (0.06, 0)])
    bell = mix(tone(2093, 0.7, ((1, 1.0), (2.4, 0.3), (3.9, 0.12)), attack=0.001, decay=0.22),
               tone(2637, 0.7, ((1, 0.7), (2.4, 0.2)), attack=0.001, decay=0.18))
    return scale(fade_ends(mix(scale(rattle, 0.5), at(scale(slam, 0.7), 0.08), at(scale(bell, 0.9), 0.12))), 0.5)

def unlock_finished(rng):
    notes = [523.25, 659.25, 783.99, 1046.5]
    parts = [at(tone(f, 0.5 if i == 3 else 0.22, ((1, 1.0), (2, 0.3), (3, 0.1)), attack=0.004,
                     decay=0.25 if i == 3 else 0.08), i * 0.09) for i, f in enumerate(notes)]
    return scale(fade_ends(mix(*parts)), 0.5)

def whoosh(rng, rising):
    x = noise(0.32, rng)
    swept = bandpass(x, 400 if rising else 2400, 1.6, 2400 if rising else 400)
    shape = [(0, 0), (0.12, 1), (0.32, 0)] if rising else [(0, 0), (0.05, 1), (0.32, 0)]
    return scale(fade_ends(envelope(swept, shape)), 0.35)

def kitchen_sizzle(rng):
    seconds = 4.0
    hiss = highpass(noise(seconds + 0.5, rng), 3000)
    hiss = [v * (0.6 + 0.4 * math.sin(TAU * 0.7 * i / RATE) ** 2) for i, v in enumerate(hiss)]
    crackle = [0.0] * len(hiss)
    for _ in range(int(seconds * 60)):
        start = rng.randrange(len(crackle) - 200)
        amp = rng.uniform(0.3, 1.0) * rng.choice((-1, 1))
        for i in range(rng.randrange(20, 120)):
            crackle[start + i] += amp * math.exp(-i / 15) * rng.uniform(0.5, 1)
    crackle = highpass(crackle, 1500)
    return scale(seamless(mix(scale(hiss, 0.5), scale(crackle, 0.8)), 0.5), 0.16)

def fire_alarm(rng):
    # A two-tone alarm, one cycle of high and low; the loop repeats it.
    def square(f, seconds):
        return tone(f, seconds, ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)), attack=0.004)
    cycle = square(960, 0.4) + square(770, 0.4)
    return scale(fade_ends(cycle, 0.003), 0.3)

def chatter(rng):
    seconds = 6.0
    voices = babble(seconds + 1.0, rng, (95, 230), voices=9, syllable=0.18)
    room = lowpass(voices, 2500)
    return scale(seamless(room, 1.0), 0.12)

def drive_in_engine(rng):
    seconds = 3.0
    n = int((seconds + 0.5) * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 38 * (1 + 0.02 * math.sin(TAU * 0.5 * t))
        phase += TAU * f / RATE
        v = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.35 * math.sin(3 * phase + 0.3) + 0.2 * math.sin(5 * phase)
        v *= 0.75 + 0.25 * math.sin(TAU * 6.2 * t)  # the firing of the cylinders
        out.append(v)
    rumble = lowpass(noise(seconds + 0.5, rng), 180)
    return scale(seamless(mix(out, scale(rumble, 0.8)), 0.5), 0.18)

def car_horn(rng):
    def square(f):
        return tone(f, 0.45, ((1, 1.0), (3, 0.3), (5, 0.15)), attack=0.01)
    horn = lowpass(mix(square(415), square(523)), 2500)
    return scale(fade_ends(envelope(horn, [(0, 1), (0.38, 1), (0.45, 0)]), 0.01), 0.3)

def playground(rng):
    seconds = 6.0
    kids = babble(seconds + 1.0, rng, (260, 420), voices=6, syllable=0.22)
    squeals = [0.0] * len(kids)
    for _ in range(5):
        start = rng.randrange(len(squeals) - RATE)
        s = tone(rng.uniform(700, 1000), rng.uniform(0.3, 0.6), ((1, 1.0), (2, 0.2)), attack=0.05,
                 glide=rng.uniform(1.1, 1.4))
        s = envelope(s, [(0, 1), (len(s) / RATE, 0)])
        for i, v in enumerate(s):
            squeals[start + i] += v * 0.5
    return scale(seamless(lowpass(mix(kids, squeals), 3500), 1.0), 0.15)

SOUNDS = {
    "ButtonClick": button_click,
    "ButtonThud": button_thud,
    "CoinPayout": coin_payout,
    "Purchase": purchase,
    "UnlockFinished": unlock_finished,
    "WindowOpen": lambda rng: whoosh(rng, True),
    "WindowClose": lambda rng: whoosh(rng, False),
    "KitchenSizzle": kitchen_sizzle,
    "FireAlarm": fire_alarm,
    "CustomerChatter": chatter,
    "DriveInEngine": drive_in_engine,
    "CarHorn": car_horn,
    "PlaygroundChildren": playground,
}

def write(name, samples):
    path = os.path.join(gen.out_root(__doc__), OUT, name + ".wav")
    with gen.create(path, "wb") as f, wave.open(f, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in samples))
    peak = max(abs(v) for v in samples)
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    print("%-20s %5.2f s  peak %5.3f  rms %5.3f" % (name, len(samples) / RATE, peak, rms))

if __name__ == "__main__":
    for i, (name, make) in enumerate(SOUNDS.items()):
        write(name, make(random.Random(1000 + i)))
