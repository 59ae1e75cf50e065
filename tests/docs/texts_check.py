#!/usr/bin/env python3
"""Checks that every slot that docs/texts.md lists holds, in the program, the
English text the page shows (the table printed by `tessavo-cli lang --json`).

usage: texts_check.py --cli PATH [--root DIR]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="tessavo-texts-") as tmp:
        empty = os.path.join(tmp, "English.lng")
        with open(empty, "w", encoding="utf-8") as f:
            f.write("//VERSION 1.0\n")
        done = subprocess.run([args.cli, "lang", empty, "--json"], check=True,
                              capture_output=True, text=True)
    texts = json.loads(done.stdout)["texts"]
    wrong, listed = [], 0
    with open(os.path.join(args.root, "docs", "texts.md"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            row = re.fullmatch(r"\| (\d+) \| `(.*)` \|\n?", line)
            if not row:
                continue
            listed += 1
            slot = int(row.group(1))
            shown = row.group(2).replace("\\|", "|").replace("\\n", "\n").replace("\\\\", "\\")
            if slot >= len(texts) or texts[slot] != shown:
                wrong.append("docs/texts.md:%d: slot %d is %r in the program" %
                             (n, slot, texts[slot] if slot < len(texts) else None))
    for w in wrong:
        print(w)
    print("texts: %d slots listed, %d differ" % (listed, len(wrong)))
    return 1 if wrong or not listed else 0


if __name__ == "__main__":
    sys.exit(main())
