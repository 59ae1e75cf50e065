#!/usr/bin/env python3
"""Checks that every build-release/... path the README and docs/ name exists in a
build folder where every target is built (the test's own folder stands in for
build-release). A package file (*.deb) is made by its own target and skipped.

usage: build_paths.py --build DIR [--root DIR]
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from transcripts import documents  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    args = ap.parse_args()
    missing, seen = [], set()
    for doc in documents(args.root):
        with open(doc, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                for path in re.findall(r"build-release/([A-Za-z0-9_./-]*[A-Za-z0-9_])", line):
                    if path.endswith(".deb") or "<" in path:
                        continue
                    seen.add(path)
                    if not os.path.exists(os.path.join(args.build, path)):
                        missing.append("%s:%d: build-release/%s" %
                                       (os.path.relpath(doc, args.root), n, path))
    for m in missing:
        print("no such file after a build: " + m)
    print("build paths: %d named, %d missing" % (len(seen), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
