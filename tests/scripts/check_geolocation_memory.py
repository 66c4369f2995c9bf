#!/usr/bin/env python3
"""Peak memory of a run whose geolocation service answers 8 MB, against one answering a few bytes.

A loopback service answers "/iploc/" with a small {"law":"NONE"}, or with 8 MB (announced by its
length, or sent in pieces without one). A --dev headless run, whose data folder turns the forced
grant off and points at that service, asks it for the user's law. The game reads no more of an
answer than its 16 KiB limit, so the large answers cost no more memory than the small one: the
peak resident size of each run (the best of a few, as the system's own noise goes) must lie within
2 MB of the small answer's.

    check_geolocation_memory.py <snackora> [--runs N]
"""
import argparse
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

LARGE = 8 * 1024 * 1024
ALLOWED_KB = 2048
SMALL_BODY = b'{"law":"NONE"}'


def large_body():
    head = b'{"law":"GDPR","pad":"'
    return head + b"x" * (LARGE - len(head) - 2) + b'"}'


class Service(http.server.BaseHTTPRequestHandler):
    answer = "small"  # "small", "large" or "pieces"
    body = large_body()

    def do_GET(self):  # noqa: N802 (the handler's name is fixed)
        if not self.path.startswith("/iploc/"):
            self.send_error(404)
            return
        if Service.answer == "small":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(SMALL_BODY)))
            self.end_headers()
            self.wfile.write(SMALL_BODY)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        try:
            if Service.answer == "large":
                self.send_header("Content-Length", str(len(Service.body)))
                self.end_headers()
                self.wfile.write(Service.body)
            else:
                self.protocol_version = "HTTP/1.1"
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                step = 64 * 1024
                for at in range(0, len(Service.body), step):
                    piece = Service.body[at:at + step]
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.write(b"0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            pass  # the game stopped reading at its limit and closed the connection

    def log_message(self, *args):
        pass


def run(exe, host, answer, folder):
    """One run: its peak resident size in KB and the geolocation line it logged."""
    Service.answer = answer
    data = os.path.join(folder, answer)
    shutil.rmtree(data, ignore_errors=True)  # every run starts as a new player's
    os.makedirs(os.path.join(data, ".ZarvoSDK"))
    with open(os.path.join(data, ".ZarvoSDK", "dev_settings.json"), "w") as f:
        json.dump({"forceGrantConsent": False, "geolocationHost": host}, f)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        f.write('{"@cheats_show_on_start": 0}\n')
    child = subprocess.Popen([exe, "--dev", "--headless", "--seconds", "20", "--data-dir", data],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    out = child.stdout.read().decode("utf-8", "replace")
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        print(out)
        sys.exit(f"FAIL: the run against the {answer} answer exited with {child.returncode}")
    line = next((l for l in out.splitlines() if l.startswith("[ZvLog - INFOS] IP Geolocation request")
                 and "start" not in l), "")
    return usage.ru_maxrss, line


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    host = "http://127.0.0.1:%d" % server.server_address[1]
    expected = {
        "small": "[ZvLog - INFOS] IP Geolocation request succeed with law: NONE",
        "large": "[ZvLog - INFOS] IP Geolocation request failed: answer of %d bytes is larger than 16384" % LARGE,
        "pieces": "[ZvLog - INFOS] IP Geolocation request failed: answer of more than 16384 bytes is larger than 16384",
    }
    peaks = {}
    with tempfile.TemporaryDirectory() as folder:
        for answer in ("small", "large", "pieces"):
            best = None
            for _ in range(args.runs):
                # The answer comes on real time while the run's clock is simulated: on a loaded
                # machine the run can end first. Such a run proves nothing; it is run again.
                for _ in range(5):
                    kb, line = run(args.exe, host, answer, folder)
                    if line:
                        break
                if line != expected[answer]:
                    sys.exit(f"FAIL: the run against the {answer} answer logged {line or 'no answer'!r}, "
                             f"not {expected[answer]!r}")
                best = kb if best is None else min(best, kb)
            peaks[answer] = best
            print(f"{answer:>6} answer: peak resident size {best / 1024:.1f} MB (best of {args.runs})")
    server.shutdown()
    for answer in ("large", "pieces"):
        more = peaks[answer] - peaks["small"]
        if more > ALLOWED_KB:
            sys.exit(f"FAIL: the {answer} answer took {more / 1024:.1f} MB more than the small one")
    print("PASS: an 8 MB geolocation answer costs no more memory than a small one "
          f"({(peaks['large'] - peaks['small']) / 1024:+.1f} MB announced, "
          f"{(peaks['pieces'] - peaks['small']) / 1024:+.1f} MB in pieces)")


if __name__ == "__main__":
    main()
