#!/usr/bin/env python3
"""Runs doc_screenshots into a temporary folder and checks that it made a PNG of
every picture the user guide shows, each of a window's size.

usage: screenshots_test.py DOC_SCREENSHOTS EXAMPLES_DIR
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    program, examples = sys.argv[1], sys.argv[2]
    with open(os.path.join(ROOT, "docs", "user-guide.md"), encoding="utf-8") as f:
        shown = set(re.findall(r"\(images/([a-z0-9-]+\.png)\)", f.read()))
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        shown |= set(re.findall(r"\(docs/images/([a-z0-9-]+\.png)\)", f.read()))
    with tempfile.TemporaryDirectory(prefix="tessavo-shots-") as out:
        done = subprocess.run([program, examples, out], capture_output=True, text=True)
        print(done.stdout + done.stderr, end="")
        if done.returncode != 0:
            return 1
        bad = []
        for name in sorted(shown):
            path = os.path.join(out, name)
            if not os.path.exists(path):
                bad.append(name + ": not made")
                continue
            with open(path, "rb") as f:
                head = f.read(24)
            width, height = struct.unpack(">II", head[16:24])
            if head[:8] != b"\x89PNG\r\n\x1a\n" or width < 100 or height < 80:
                bad.append("%s: not a window's picture (%d x %d)" % (name, width, height))
            elif not os.path.exists(os.path.join(ROOT, "docs", "images", name)):
                bad.append(name + ": made, but not in docs/images (run scripts/make_screenshots)")
        for b in bad:
            print(b)
        print("screenshots: %d pictures shown, %d wrong" % (len(shown), len(bad)))
        return 1 if bad or not shown else 0


if __name__ == "__main__":
    sys.exit(main())
