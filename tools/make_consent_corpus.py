#!/usr/bin/env python3
"""Writes the consent-file corpus under tests/fixtures/SDKBundle/consent-corpus/ (standard
library only): consent records in the .NET binary format ([MS-NRBF]) as the game and .NET's
BinaryFormatter write them ("ok-*"), and damaged or hostile ones the reader must refuse
("bad-*"). The corpus test reads every file; a fuzzer can start from the same files.

  python3 tools/make_consent_corpus.py
"""
import os
import struct

import gen_common as gen

OUT = os.path.join("tests", "fixtures", "SDKBundle", "consent-corpus")
MSCORLIB = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
LIBRARY = "Core.SDKBundleLite, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"


def lps(s):
    b = s.encode("utf-8")
    n, out = len(b), bytearray()
    while True:
        c = n & 0x7F
        n >>= 7
        out.append(c | (0x80 if n else 0))
        if not n:
            return bytes(out) + b


def i32(v):
    return struct.pack("<i", v)


def list_of(t):
    return "System.Collections.Generic.List`1[[%s, %s]]" % (t, MSCORLIB)


def record(law, status, keys, values, capacity=None, class_name="ZarvoSDK.SerializableConsentData"):
    """capacity > len(keys) pads the arrays as a list that grew does (nulls, false)."""
    cap = max(capacity or 0, len(keys))
    vcap = max(capacity or 0, len(values))
    b = bytearray(b"\x00" + i32(1) + i32(-1) + i32(1) + i32(0))
    b += b"\x0c" + i32(2) + lps(LIBRARY)
    b += b"\x05" + i32(1) + lps(class_name) + i32(4)
    for m in ("applicableLaw", "consentStatus", "keys", "values"):
        b += lps(m)
    b += bytes([1, 1, 3, 3]) + lps(list_of("System.String")) + lps(list_of("System.Boolean")) + i32(2)
    b += b"\x06" + i32(3) + lps(law) + b"\x06" + i32(4) + lps(status)
    b += b"\x09" + i32(5) + b"\x09" + i32(6)
    for oid, items, cls, t, extra, size in ((5, 7, list_of("System.String"), 6, b"", len(keys)),
                                            (6, 8, list_of("System.Boolean"), 7, b"\x01", len(values))):
        b += b"\x04" + i32(oid) + lps(cls) + i32(3) + lps("_items") + lps("_size") + lps("_version")
        b += bytes([t, 0, 0]) + extra + bytes([8, 8]) + b"\x09" + i32(items) + i32(size) + i32(size)
    b += b"\x11" + i32(7) + i32(cap)
    oid = 9
    for k in keys:
        b += b"\x06" + i32(oid) + lps(k)
        oid += 1
    if cap > len(keys):
        b += b"\x0d" + bytes([cap - len(keys)])
    b += b"\x0f" + i32(8) + i32(vcap) + b"\x01" + bytes(1 if v else 0 for v in values) + bytes(vcap - len(values))
    b += b"\x0b"
    return bytes(b)


def main():
    out = os.path.join(gen.out_root(__doc__), OUT)
    three = ["Analytics", "AdsMediationModule", "Acquisition"]
    typical = record("NONE", "OPTIN", three, [True, True, True])
    files = {
        "ok-forced-grant.save": typical,
        "ok-gdpr-unknown.save": record("GDPR", "UNKNOWN", three, [False, False, False]),
        "ok-empty-lists.save": record("", "UNKNOWN", [], []),
        "ok-grown-lists.save": record("GDPR", "OPTOUT", three, [False, True, False], capacity=4),
        "ok-non-ascii.save": record("RGPD – Česko", "OPTIN", ["Analytique é", "広告"], [True, False]),
        "ok-uneven-lists.save": record("GDPR", "OPTIN", three, [True, False]),
        "bad-empty.save": b"",
        "bad-cut-short.save": typical[: len(typical) // 2],
        "bad-text.save": b"{\"applicableLaw\":\"NONE\"}",
        "bad-other-class.save": record("NONE", "OPTIN", three, [True] * 3, class_name="Evil.Payload"),
        "bad-huge-array.save": typical.replace(b"\x11" + i32(7) + i32(3), b"\x11" + i32(7) + i32(0x7FFFFFFF)),
        "bad-looping-items.save": typical.replace(b"\x09" + i32(7), b"\x09" + i32(5), 1),
        "bad-size-past-items.save": typical.replace(b"\x09" + i32(7) + i32(3), b"\x09" + i32(7) + i32(99)),
        "bad-long-length-prefix.save": typical[:22] + b"\xff\xff\xff\xff\xff\x01",
        "bad-no-message-end.save": typical[:-1],
    }
    for name, data in files.items():
        with gen.create(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
