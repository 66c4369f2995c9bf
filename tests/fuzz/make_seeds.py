#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets that read binary files (edit this, not the files):
  corpus/font/        two tiny TrueType fonts (glyphs 'A' to 'D': simple, with curves, composite;
                      a kerning pair), one with short and one with long glyph offsets;
  corpus/audio_clip/  short WAV files in every sample format the decoder takes;
  corpus/consent_file/ the consent records of tests/fixtures/SDKBundle/consent-corpus.
and tests/fixtures/fonts/Tiny.ttf (the long-offset font). The shipped fonts and sounds are too large to mutate quickly; these reach the same code."""
import os, shutil, struct

HERE = os.path.dirname(os.path.abspath(__file__))


def simple_glyph(contours):
    """contours: lists of (x, y, on_curve) points."""
    pts = [p for c in contours for p in c]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes(1 if p[2] else 0 for p in pts)  # flags: on curve or not, 16-bit deltas
    px = py = 0
    dx, dy = b"", b""
    for x, y, _ in pts:
        dx += struct.pack(">h", x - px)
        dy += struct.pack(">h", y - py)
        px, py = x, y
    return out + dx + dy


def composite_glyph(parts):
    """parts: (glyph index, dx, dy, scale or None)."""
    out = struct.pack(">hhhhh", -1, 0, 0, 1400, 700)
    for i, (g, dx, dy, scale) in enumerate(parts):
        flags = 0x0001 | 0x0002  # 16-bit arguments, x/y offsets
        if i + 1 < len(parts):
            flags |= 0x0020  # more components
        if scale is not None:
            flags |= 0x0008
        out += struct.pack(">HHhh", flags, g, dx, dy)
        if scale is not None:
            out += struct.pack(">h", int(scale * 16384))
    return out


def font(long_offsets):
    glyphs = [
        b"",  # .notdef, empty
        simple_glyph([[(0, 0, 1), (300, 700, 1), (600, 0, 1)]]),
        simple_glyph([[(0, 0, 1), (0, 700, 1), (300, 700, 1), (500, 550, 0), (300, 350, 1), (550, 175, 0), (300, 0, 1)],
                      [(100, 100, 1), (200, 100, 1), (200, 200, 1), (100, 200, 1)]]),
        composite_glyph([(1, 0, 0, None), (2, 700, 0, 0.5)]),
        composite_glyph([(3, 0, 0, None), (1, 50, 50, None)]),
    ]
    cmap_first = 65  # 'A' .. 'D' are glyphs 1 .. 4
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\0" * ((-len(g)) % 4)
    loca.append(len(glyf))
    n = len(glyphs)
    loca_bytes = b"".join(struct.pack(">I" if long_offsets else ">H", o if long_offsets else o // 2) for o in loca)
    head = struct.pack(">IIIIHHQQhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, 0, 1400, 700, 0, 8, 2, 1 if long_offsets else 0, 0)
    hhea = struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, 800, -200, 0, 1500, 0, 0, 1400, 1, 0, 0, 0, 0, 0, 0, 0, n)
    hmtx = b"".join(struct.pack(">Hh", 650 if i else 500, 0) for i in range(n))
    maxp = struct.pack(">IH", 0x00005000, n)
    seg_ends, seg_starts, deltas = [cmap_first + n - 2, 0xFFFF], [cmap_first, 0xFFFF], [1 - cmap_first, 1]
    seg = len(seg_ends)
    power = 1 << (seg.bit_length() - 1)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * seg, 0, seg * 2, 2 * power, power.bit_length() - 1, 2 * seg - 2 * power)
    sub += b"".join(struct.pack(">H", e) for e in seg_ends) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s in seg_starts)
    sub += b"".join(struct.pack(">h", d) for d in deltas)
    sub += b"\0\0" * seg
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    kern = struct.pack(">HHHHHHHHHHHh", 0, 1, 0, 20, 0x0001, 1, 6, 0, 0, 1, 4, -80)  # 'A' then 'D' closer
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx, b"kern": kern,
              b"loca": loca_bytes, b"maxp": maxp}
    count = len(tables)
    out = struct.pack(">IHHHH", 0x00010000, count, 128, 3, count * 16 - 128)
    offset = 12 + 16 * count
    body = b""
    for tag in sorted(tables):
        data = tables[tag]
        out += tag + struct.pack(">III", 0, offset + len(body), len(data))
        body += data + b"\0" * ((-len(data)) % 4)
    return out + body


def wav(fmt, channels, bits, frames, rate=8000, extensible=False):
    import math
    samples = []
    for i in range(frames * channels):
        v = math.sin(i * 0.3) * 0.8
        if fmt == 3:
            samples.append(struct.pack("<f", v))
        elif bits == 8:
            samples.append(struct.pack("<B", int(128 + v * 127)))
        elif bits == 16:
            samples.append(struct.pack("<h", int(v * 32767)))
        elif bits == 24:
            samples.append(struct.pack("<i", int(v * 8388607))[:3])
        else:
            samples.append(struct.pack("<i", int(v * 2147483647)))
    data = b"".join(samples)
    block = channels * bits // 8
    if extensible:
        fmt_chunk = struct.pack("<HHIIHHHHI16s", 0xFFFE, channels, rate, rate * block, block, bits, 22, bits, 0,
                                struct.pack("<H", fmt) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71")
    else:
        fmt_chunk = struct.pack("<HHIIHH", fmt, channels, rate, rate * block, block, bits)
    chunks = b"fmt " + struct.pack("<I", len(fmt_chunk)) + fmt_chunk
    chunks += b"LIST" + struct.pack("<I", 3) + b"abc\0"  # an odd-sized chunk to skip, with its pad byte
    chunks += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


write("font", "tiny_short_offsets.ttf", font(False))
# The same font for the font checker's unit tests, which damage it byte by byte.
with open(os.path.join(HERE, "..", "fixtures", "fonts", "Tiny.ttf"), "wb") as f:
    f.write(font(True))
write("font", "tiny_long_offsets.ttf", font(True))
write("audio_clip", "pcm8_mono.wav", wav(1, 1, 8, 40))
write("audio_clip", "pcm16_stereo.wav", wav(1, 2, 16, 40))
write("audio_clip", "pcm24_mono.wav", wav(1, 1, 24, 30))
write("audio_clip", "pcm32_stereo.wav", wav(1, 2, 32, 20))
write("audio_clip", "float32_mono.wav", wav(3, 1, 32, 30))
write("audio_clip", "extensible_pcm16.wav", wav(1, 2, 16, 20, extensible=True))
consent = os.path.join(HERE, "..", "fixtures", "SDKBundle", "consent-corpus")
for name in sorted(os.listdir(consent)):
    os.makedirs(os.path.join(HERE, "corpus", "consent_file"), exist_ok=True)
    shutil.copyfile(os.path.join(consent, name), os.path.join(HERE, "corpus", "consent_file", name))
