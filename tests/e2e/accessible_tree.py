#!/usr/bin/python3
"""Prints the accessibility tree of the running programs on the session's
AT-SPI bus, one "role<TAB>name" line per node, indented by depth; waits up to
a timeout (seconds, first argument) for a node whose name is the second
argument, and exits 1 when none appears."""
import sys
import time

import pyatspi


def walk(node, depth, out):
    try:
        out.append("  " * depth + node.getRoleName() + "\t" + (node.name or ""))
        for child in node:
            if child is not None:
                walk(child, depth + 1, out)
    except Exception:  # a node may vanish while we look
        pass


def main():
    # A walk of the tree takes seconds on two busy cores under the
    # sanitizers; a longer bound only delays a failure.
    timeout = max(float(sys.argv[1]), 30)
    wanted = sys.argv[2]
    deadline = time.monotonic() + timeout
    while True:
        lines = []
        walk(pyatspi.Registry.getDesktop(0), 0, lines)
        if any(line.split("\t", 1)[-1] == wanted for line in lines) or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    print("\n".join(lines))
    return 0 if any(line.split("\t", 1)[-1] == wanted for line in lines) else 1


if __name__ == "__main__":
    sys.exit(main())
