#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""Starts a program on a headless weston and measures, from weston's own
timeline, how long it takes from exec until its first surface is committed
with content (mapped) and until weston has repainted its output with it
(painted); then ends it and reads its peak RSS.

    wayland_probe.py --timeline FILE [--settle-ms N] [--timeout-ms N] -- program [args...]

FILE is the log weston writes with `--logger-scopes=timeline`; its times are
CLOCK_MONOTONIC, the clock read here just before exec. Prints one line in
the X probe's key=value form (startup_probe), and exits 0, or 1 with
error=... in the line.

A Wayland client cannot be asked to close from outside as WM_DELETE_WINDOW
asks an X client, so the run ends with SIGTERM: rss_kb is the peak from
wait4 up to that end, open_rss_kb the VmHWM just before it.
"""
import json
import os
import signal
import sys
import time


def parse(argv):
    opts = {"settle": 500, "timeout": 10000, "timeline": None}
    i = 0
    while i < len(argv) and argv[i] != "--":
        key = argv[i]
        if key not in ("--timeline", "--settle-ms", "--timeout-ms") or i + 1 >= len(argv):
            sys.exit(f"wayland_probe: unknown or incomplete option {key}")
        value = argv[i + 1]
        if key == "--timeline":
            opts["timeline"] = value
        else:
            opts["settle" if key == "--settle-ms" else "timeout"] = int(value)
        i += 2
    if opts["timeline"] is None or i + 1 >= len(argv):
        sys.exit(__doc__)
    return opts, argv[i + 1:]


def events(path, offset):
    """The timeline's events from byte OFFSET on, and the offset after them."""
    with open(path, "rb") as log:
        log.seek(offset)
        data = log.read()
    end = data.rfind(b"\n") + 1
    found = []
    for line in data[:end].splitlines():
        line = line.strip()
        if not line.startswith(b"{") or b'"T":' not in line:
            continue
        try:
            found.append(json.loads(line))
        except ValueError:
            continue
    return found, offset + end


def ms(event, start_ns):
    seconds, nanoseconds = event["T"]
    return (seconds * 1_000_000_000 + nanoseconds - start_ns) / 1e6


def hwm_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    opts, command = parse(sys.argv[1:])
    offset = os.path.getsize(opts["timeline"])
    start_ns = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    pid = os.posix_spawnp(command[0], command, os.environ)
    mapped = painted = None
    error = None
    deadline = time.monotonic() + opts["timeout"] / 1000
    while painted is None:
        found, offset = events(opts["timeline"], offset)
        for event in found:
            when = ms(event, start_ns)
            if when < 0:
                continue
            # The first commit with damage after exec is the program's first
            # buffer: weston has no other client here.
            if mapped is None and event.get("N") == "core_commit_damage":
                mapped = when
            elif mapped is not None and event.get("N") == "core_repaint_finished":
                painted = when
                break
        if painted is not None:
            break
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            error = "ended before its window was painted"
            break
        if time.monotonic() > deadline:
            error = "no painted window in time"
            break
        time.sleep(0.002)
    open_kb = None
    if error is None:
        time.sleep(opts["settle"] / 1000)
        open_kb = hwm_kb(pid)
        os.kill(pid, signal.SIGTERM)
    else:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    _, status, usage = os.wait4(pid, 0)
    if os.WIFEXITED(status):
        end = f"exit:{os.WEXITSTATUS(status)}"
    else:
        end = f"signal:{os.WTERMSIG(status)}"

    def fmt(value):
        return "none" if value is None else f"{value:.2f}"

    line = (f"map_ms={fmt(mapped)} expose_ms={fmt(mapped)} paint_ms={fmt(painted)} "
            f"full_ms={fmt(painted)} rss_kb={usage.ru_maxrss} "
            f"open_rss_kb={open_kb if open_kb is not None else 'none'} end={end} platform=wayland")
    if error:
        print(f'{line} error="{error}"')
        return 1
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
