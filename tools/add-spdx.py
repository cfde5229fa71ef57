#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""Adds the two SPDX lines to every tracked file that has a comment syntax
and lacks them, after a #! or <?xml line. Data without comments belongs in
.reuse/dep5 instead; a file of an unknown kind is named and nothing is
written. `reuse lint` checks the result.

    python3 tools/add-spdx.py
"""
import os
import re
import subprocess
import sys

# Split, so that reuse does not read this script's own templates as its licence.
TAG = "SPDX" + "-"
HOLDER = "2026 The Vantrel developers"
LICENCE = "MIT"
# Covered by .reuse/dep5, or licence texts themselves.
DATA = [r"^fuzz/corpus/", r"^ui/pictures/", r"\.(png|jpg|jpeg)$", r"^NEWS$", r"\.json$",
        r"^dist/debian/(changelog|control|copyright|source/format)$", r"^LICENSE$", r"^LICENSES/",
        r"^\.reuse/"]
HASH_NAMES = {"Makefile", "CMakeLists.txt", ".gitignore", ".editorconfig", ".clang-format", ".clangd",
              ".git-blame-ignore-revs", "run", "rules", "commit-msg", "pre-commit"}


def comment(path):
    """The opening and closing of a one-line comment in this file, or None."""
    if re.search(r"\.(cpp|h|h\.in)$", path):
        return "// ", ""
    if re.search(r"\.(xml|svg|md)$", path):
        return "<!-- ", " -->"
    if re.search(r"\.1$", path):
        return '.\\" ', ""
    if re.search(r"\.(sh|py|cmake|txt|yml|yaml|desktop|dict|supp)$", path) or os.path.basename(path) in HASH_NAMES:
        return "# ", ""
    return None


def main():
    files = subprocess.run(["git", "ls-files"], capture_output=True, text=True, check=True).stdout.split()
    todo, unknown = [], []
    for path in files:
        if any(re.search(d, path) for d in DATA) or not os.path.isfile(path):
            continue
        style = comment(path)
        if style is None:
            unknown.append(path)
        elif TAG + "License-Identifier:" not in open(path, encoding="utf-8").read():
            todo.append((path, style))
    if unknown:
        print("add-spdx: no comment syntax known for these; add one here or list them in .reuse/dep5:",
              *unknown, sep="\n  ", file=sys.stderr)
        return 1
    for path, (start, end) in todo:
        lines = open(path, encoding="utf-8").read().splitlines(keepends=True)
        at = 1 if lines and lines[0].startswith(("#!", "<?xml")) else 0
        lines.insert(at, f"{start}{TAG}FileCopyrightText: {HOLDER}{end}\n"
                         f"{start}{TAG}License-Identifier: {LICENCE}{end}\n")
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(lines))
        print(f"add-spdx: {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
