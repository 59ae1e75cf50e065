#!/usr/bin/env python3
"""Runs every tessavo-cli example of the README and docs/ and compares its output.

An example is a fenced block marked `console`:

    ```console
    $ tessavo-cli check PROJECTS/Broken
    Error in row 2 [From Device 0 to Device 1]!! Original CobID must be between 0 and 2047
    [1]
    ```

- a line starting with "$ " is a command; only tessavo-cli runs here, and a
  "$ tessavo-cli" line outside such a block is an error, so none goes unchecked;
- the lines after it, up to the next command, are its output: standard output,
  then standard error;
- a last line "[N]" is the exit status (none written: 0);
- a line "..." stands for any number of lines, where output varies (paths, times).

Each document runs in a fresh copy of docs/examples, its examples in order, so a
later one sees what an earlier one wrote.

usage: transcripts.py --cli PATH [--root DIR]
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile


def documents(root):
    yield os.path.join(root, "README.md")
    for folder, _, files in sorted(os.walk(os.path.join(root, "docs"))):
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


class Example:
    def __init__(self, doc, line, command):
        self.doc, self.line, self.command = doc, line, command
        self.expected, self.status = [], 0


def examples(path):
    """The examples of one document, and the problems found reading it."""
    found, problems = [], []
    fence = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for n, line in enumerate(lines, 1):
        stripped = line.strip()
        if stripped.startswith("```"):
            if fence is None:
                fence = stripped[3:].strip() or "plain"
            else:
                fence = None
            continue
        in_console = fence == "console"
        if not in_console:
            if re.match(r"\s*\$ tessavo-cli\b", line):
                problems.append("%s:%d: a tessavo-cli example outside a console block" % (path, n))
            continue
        if line.startswith("$ "):
            words = shlex.split(line[2:], comments=True)
            if not words or words[0] != "tessavo-cli":
                problems.append("%s:%d: only tessavo-cli runs in a console block" % (path, n))
                continue
            found.append(Example(path, n, words))
        elif found and found[-1].line < n:
            status = re.fullmatch(r"\[(\d+)\]", line)
            if status:
                found[-1].status = int(status.group(1))
            else:
                found[-1].expected.append(line)
    for e in found:
        while e.expected and e.expected[-1] == "":
            e.expected.pop()
    return found, problems


def matches(expected, actual):
    """Whether the lines match, "..." standing for any number of lines."""
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[k:]) for k in range(len(actual) + 1))
    return bool(actual) and expected[0] == actual[0] and matches(expected[1:], actual[1:])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    args = ap.parse_args()
    cli = os.path.abspath(args.cli)
    ran, failed, problems = 0, 0, []
    for doc in documents(args.root):
        found, doc_problems = examples(doc)
        problems += doc_problems
        if not found:
            continue
        with tempfile.TemporaryDirectory(prefix="tessavo-docs-") as tmp:
            work = os.path.join(tmp, "examples")
            shutil.copytree(os.path.join(args.root, "docs", "examples"), work)
            for e in found:
                ran += 1
                done = subprocess.run([cli] + e.command[1:], cwd=work, capture_output=True,
                                      text=True, errors="replace", timeout=60)
                actual = (done.stdout + done.stderr).rstrip("\n")
                actual = actual.split("\n") if actual else []
                if done.returncode != e.status or not matches(e.expected, actual):
                    failed += 1
                    rel = os.path.relpath(e.doc, args.root)
                    print("%s:%d: $ %s" % (rel, e.line, " ".join(e.command)))
                    print("  expected (exit %d):" % e.status)
                    print("".join("    %s\n" % l for l in e.expected), end="")
                    print("  got (exit %d):" % done.returncode)
                    print("".join("    %s\n" % l for l in actual), end="")
    for p in problems:
        print(p)
    print("transcripts: %d examples run, %d differ" % (ran, failed))
    return 1 if failed or problems or not ran else 0


if __name__ == "__main__":
    sys.exit(main())
