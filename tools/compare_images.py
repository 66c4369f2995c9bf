#!/usr/bin/env python3
"""Compares two screenshots of the same size (8-bit RGB or RGBA PNG, as --screenshot writes them).

Prints how many pixels differ by more than a threshold (the largest channel difference) and where,
and with --out writes a picture of the two side by side with the differences in red below them.
Pure Python (no imaging library on the machine): slow on big pictures, fine for a few screenshots.

Usage: tools/compare_images.py BEFORE.png AFTER.png [--threshold 24] [--out diff.png]
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[j] for j in range(stride) if j % channels < 3))
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def differences(a, b, width, height, threshold=24, picture=False):
    """Pixels of two pictures (rows as read_png gives them) that differ by more than threshold in
    some channel: (count, bounding box (x0, y0, x1, y1) or None, rows of the difference picture
    (differences red on the first picture in grey) when picture is set, else None)."""
    differing, box, diff_rows = 0, None, []
    for y in range(height):
        ra, rb = a[y], b[y]
        if ra == rb and not picture:
            continue
        out = bytearray(width * 3) if picture else None
        for x in range(width):
            i = 3 * x
            d = max(abs(ra[i] - rb[i]), abs(ra[i + 1] - rb[i + 1]), abs(ra[i + 2] - rb[i + 2]))
            if d > threshold:
                differing += 1
                box = (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)) if box else (x, y, x, y)
                if picture:
                    out[i] = 255
            elif picture:
                grey = (ra[i] + ra[i + 1] + ra[i + 2]) // 12
                out[i:i + 3] = bytes((grey, grey, grey))
        if picture:
            diff_rows.append(bytes(out))
    return differing, box, diff_rows if picture else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--threshold", type=int, default=24, help="largest channel difference still counted as equal")
    ap.add_argument("--out", help="side by side picture with the differences below")
    args = ap.parse_args()
    w, h, a = read_png(args.before)
    w2, h2, b = read_png(args.after)
    if (w, h) != (w2, h2):
        sys.exit(f"sizes differ: {w}x{h} and {w2}x{h2}")
    differing, box, diff_rows = differences(a, b, w, h, args.threshold, picture=bool(args.out))
    share = differing / float(w * h)
    print(f"{differing} of {w * h} pixels differ by more than {args.threshold} ({100 * share:.3f} %)" +
          (f", within x {box[0]}..{box[2]}, y {box[1]}..{box[3]}" if box else ""))
    if args.out:
        blank = bytes(w * 3)
        rows = [a[y] + b[y] for y in range(h)] + [diff_rows[y] + blank for y in range(h)]
        write_png(args.out, 2 * w, 2 * h, rows)


if __name__ == "__main__":
    main()
