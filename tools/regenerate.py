#!/usr/bin/env python3
"""Runs every content generator (tools/make_*.py) and writes what they make, with a README.md in
each folder that holds generated files naming the generator of each one.

  python3 tools/regenerate.py              regenerate everything in the repository
  python3 tools/regenerate.py --out DIR    write it all under DIR instead (laid out like the repository)
  python3 tools/regenerate.py --check      change nothing; fail if a committed file is not what its
                                           generator writes (a CTest runs this)

Each generator runs alone into its own temporary folder, all at once, so the check knows which
generator wrote which file and can name the one to run."""
import argparse
import concurrent.futures
import difflib
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, ".."))
README = "README.md"
TITLE = "# Generated files"
# Folders read file by file as one set (a test corpus): their list sits in the folder above.
READ_WHOLE = {os.path.join("tests", "fixtures", "SDKBundle", "consent-corpus")}


def generators():
    return sorted(os.path.basename(p) for p in glob.glob(os.path.join(HERE, "make_*.py")))


def run(generator, out):
    """Runs one generator into `out`; returns (generator, error text or None)."""
    r = subprocess.run([sys.executable, "-B", os.path.join(HERE, generator), "--out", out],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return generator, (r.stderr.strip() or "exit status %d" % r.returncode) if r.returncode else None


def files_under(root):
    out = []
    for folder, _, names in os.walk(root):
        out += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(out)


def readme(entries):
    """The README of one folder: `entries` maps a file name to its generator."""
    lines = [TITLE, "",
             "The files listed here are written by the content generators in tools/: edit the generator,",
             "not the file, and run it again (`python3 tools/<generator>`). The CTest",
             "`structure.generated_content` fails when a file differs from what its generator writes.",
             "Files of this folder not listed here are written by hand.", ""]
    by_generator = {}
    for name, generator in sorted(entries.items()):
        by_generator.setdefault(generator, []).append(name)
    for generator, names in sorted(by_generator.items()):
        lines.append("tools/%s:" % generator)
        lines += ["- %s" % n for n in names]
        lines.append("")
    return "\n".join(lines)


def generated_readmes_in_tree():
    """README.md files in the tree that a previous run wrote (they open with the title)."""
    found = []
    for top in ("resources", "tests"):
        for folder, _, names in os.walk(os.path.join(REPO, top)):
            if README in names:
                path = os.path.join(folder, README)
                with open(path, encoding="utf-8") as f:
                    if f.readline().rstrip("\n") == TITLE:
                        found.append(os.path.relpath(path, REPO))
    return found


def text_diff(ours, theirs, name):
    try:
        with open(theirs, encoding="utf-8") as a, open(ours, encoding="utf-8") as b:
            lines = list(difflib.unified_diff(a.readlines(), b.readlines(), "committed " + name,
                                              "generated " + name, n=1))
    except (UnicodeDecodeError, FileNotFoundError):
        return ""
    shown = "".join(lines[:24])
    return shown + ("  ... (%d more diff lines)\n" % (len(lines) - 24) if len(lines) > 24 else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", metavar="DIR", default=REPO, help="write under DIR (default: the repository)")
    parser.add_argument("--check", action="store_true", help="compare with the repository instead of writing")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="snackora-generated-") as tmp:
        names = generators()
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 4)) as pool:
            results = list(pool.map(lambda g: run(g, os.path.join(tmp, g)), names))
        failed = [(g, err) for g, err in results if err]
        for g, err in failed:
            print("tools/%s failed:\n%s" % (g, err))
        if failed:
            return 1

        made = {}  # repository path -> (generator, temporary file)
        for g in names:
            written = files_under(os.path.join(tmp, g)) if os.path.isdir(os.path.join(tmp, g)) else []
            if not written:
                print("tools/%s wrote nothing under --out DIR: a generator takes --out and writes there "
                      "(gen_common.out_root, tools/gen_common.py)" % g)
                return 1
            for rel in written:
                if rel in made:
                    print("%s is written by both tools/%s and tools/%s" % (rel, made[rel][0], g))
                    return 1
                made[rel] = (g, os.path.join(tmp, g, rel))

        folders = {}
        for rel, (g, _) in made.items():
            folder, name = os.path.split(rel)
            if folder in READ_WHOLE:
                folder, name = os.path.dirname(folder), os.path.join(os.path.basename(folder), name)
            folders.setdefault(folder, {})[name] = g
        readmes = {os.path.join(folder, README): readme(entries) for folder, entries in folders.items()}
        clash = [p for p in readmes if p in made]
        if clash:
            print("a generator writes %s, the name of the generated-files list" % clash[0])
            return 1

        if not args.check:
            for rel, (_, src) in made.items():
                os.makedirs(os.path.dirname(os.path.join(args.out, rel)), exist_ok=True)
                shutil.copyfile(src, os.path.join(args.out, rel))
            for rel, text in readmes.items():
                with open(os.path.join(args.out, rel), "w", encoding="utf-8") as f:
                    f.write(text)
            print("wrote %d generated files from %d generators, and %d folder lists" % (len(made), len(names),
                                                                                      len(readmes)))
            return 0

        problems = []
        for rel, (g, src) in sorted(made.items()):
            committed = os.path.join(REPO, rel)
            if not os.path.exists(committed):
                problems.append("%s is missing: run `python3 tools/%s` and commit it" % (rel, g))
            elif not filecmp.cmp(src, committed, shallow=False):
                problems.append("%s differs from what tools/%s writes: edit the generator, not the file, and run "
                                "`python3 tools/%s`\n%s" % (rel, g, g, text_diff(src, committed, rel)))
        for rel, text in sorted(readmes.items()):
            committed = os.path.join(REPO, rel)
            current = open(committed, encoding="utf-8").read() if os.path.exists(committed) else None
            if current != text:
                problems.append("%s is %s: run `python3 tools/regenerate.py`" %
                                (rel, "missing" if current is None else "out of date"))
        for rel in generated_readmes_in_tree():
            if rel not in readmes:
                problems.append("%s lists generated files, but no generator writes there any more: delete it" % rel)
        for p in problems:
            print(p)
        if problems:
            return 1
        print("%d generated files from %d generators match the tree" % (len(made), len(names)))
        return 0


if __name__ == "__main__":
    sys.exit(main())
