"""What the content generators (tools/make_*.py) share: where they write, how they open their
files, the PNG writer and the UI rect transform.

Every generator writes its files at their repository paths under one output root: the repository
itself by default, or the folder given with `--out DIR` (laid out like the repository, created as
needed). The generators still read the committed tree (the layout, the pictures present) from the
repository, so a run into another folder writes the same bytes. tools/regenerate.py runs them all
and checks the committed files against what they write."""
import argparse
import os
import struct
import zlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


_out = []


def out_root(doc=None):
    """The output root from the command line (`--out DIR`, default the repository), parsed once;
    `doc` is the generator's --help text. Call it from the generator's own main code, not at the
    top of a module another generator imports."""
    if not _out:
        parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
        parser.add_argument("--out", metavar="DIR", default=REPO,
                            help="write under DIR, at the files' repository paths (default: the repository)")
        _out.append(os.path.abspath(parser.parse_args().out))
    return _out[0]


def create(path, mode="w"):
    """Opens `path` for writing, creating its folders first."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    return open(path, mode)


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) tuples, 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with create(path, "wb") as f:
        f.write(png)


def rect_transform(anchor_min, anchor_max, size, pos, pivot=None):
    """A UI object's RectTransform; the pivot only when given (the engine's default is the centre)."""
    t = {"$type": "Engine.UI.RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        t["pivot"] = list(pivot)
    return t
