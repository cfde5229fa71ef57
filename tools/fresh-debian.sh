#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The README's set-up tried on a machine that has nothing yet: a minimal
# Debian 12 root (mmdebstrap --variant=minbase, from this machine's own
# Debian package sources and nothing else), a clean checkout of the
# repository copied in, and in it exactly the two set-up commands:
#   make run    must show the window; it is photographed, the program gets
#               SIGTERM, and make must end with exit code 0
#   make test   must pass with no test skipped (a skip here is a package
#               missing from dist/debian/control or dist/debian/tests/control)
# Between the two, with only what `make run` installed, the program is
# configured and built once more the way a distribution would, with plain
# cmake and -DBUILD_TESTING=OFF. Then, in a copy of the root as it was
# before `make run`, the package as Debian builds it: the release tarball
# unpacked with dist/debian as debian/, `apt-get build-dep ./` and
# `dpkg-buildpackage -b`, which must pass with no test skipped.
# Each step prints its time and the packages it installed; the logs, the
# screenshot and the summary stay in OUT_DIR.
#
#   tools/fresh-debian.sh [--keep] [--source REPO] [OUT_DIR]
#     --source REPO  the repository whose HEAD is checked out (this one)
#     --keep         leave the root in OUT_DIR/root (removed otherwise)
#     OUT_DIR        build/fresh-debian unless given
# The root needs about 3 GB; it is made under OUT_DIR. The commands inside
# run in their own mount, PID and IPC namespaces, with an empty environment:
# nothing of this machine's X server, session bus or /tmp is inside.
# `make run` draws on an Xvfb of this machine, standing in for the user's
# desktop; the tests start their own servers inside the root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_repo=$(cd "$here/.." && pwd)
keep=0
out=""
while [ $# -gt 0 ]; do
  case $1 in
    --keep) keep=1 ;;
    --source) source_repo=$(cd "$2" && pwd); shift ;;
    -*) echo "usage: $0 [--keep] [--source REPO] [OUT_DIR]" >&2; exit 2 ;;
    *) out=$1 ;;
  esac
  shift
done
out=${out:-$source_repo/build/fresh-debian}
mkdir -p "$out"
out=$(cd "$out" && pwd)
root=$out/root
main_root=$root
# The Debian build's own root: a copy of the fresh one.
debian_root=$out/debian-root
summary=$out/summary.txt
: >"$summary"

say() { echo "fresh-debian: $*" | tee -a "$summary"; }
die() { say "FAIL: $*"; exit 1; }

# What this script itself runs on the machine: mmdebstrap, and the X server
# and tools that stand in for the user's desktop.
bash "$here/setup.sh" fresh-root

xvfb=""
app_make=""
cleanup() {
  [ -n "$app_make" ] && kill "$app_make" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  # Every mount inside the root belongs to a namespace that has ended with
  # its command; should one still be there, the root is left alone rather
  # than removed through it.
  local r
  for r in "$main_root" "$debian_root"; do
    if [ "$keep" -eq 0 ] && [ -d "$r" ]; then
      if findmnt -rn -o TARGET | grep -q "^$r/"; then
        echo "fresh-debian: $r still has mounts; not removed" >&2
      else
        rm -rf --one-file-system "$r"
      fi
    fi
  done
}
trap cleanup EXIT

# This machine's Debian sources for bookworm and its updates, in one-line
# form; any other repository configured here stays out of the root.
sources=$out/sources.list
python3 - >"$sources" <<'PY'
import glob, re
suite_ok = re.compile(r"^bookworm(-[a-z]+)?$")
lines = []
def add(uri, suite, comps, signed):
    if suite_ok.match(suite):
        opt = f" [signed-by={signed}]" if signed else ""
        lines.append(f"deb{opt} {uri} {suite} {' '.join(comps)}")
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        text = open(path).read()
    except FileNotFoundError:
        continue
    for line in text.splitlines():
        m = re.match(r"^deb\s+(\[[^]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)$", line.split("#", 1)[0].strip())
        if m:
            signed = re.search(r"signed-by=(\S+?)\]?(\s|$)", m.group(1) or "")
            add(m.group(2), m.group(3), m.group(4).split(), signed and signed.group(1))
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields, key = {}, None
        for line in stanza.splitlines():
            if line.startswith("#"):
                continue
            if line[:1].isspace() and key:
                fields[key] += " " + line.strip()
            elif ":" in line:
                key, _, value = line.partition(":")
                key = key.strip().lower()
                fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                add(uri, suite, fields.get("components", "").split(), fields.get("signed-by"))
print("\n".join(lines))
PY
grep -q ' bookworm ' "$sources" || die "no Debian 12 (bookworm) source in this machine's apt configuration"
say "package sources: $(grep -c . "$sources") lines from this machine's apt (suites: $(grep -o ' bookworm[a-z-]* ' "$sources" | sort -u | tr -d '\n'))"

# in_root COMMAND...: runs in the root, as its root user, in new mount, PID
# and IPC namespaces (its own /proc, /dev/pts, /dev/shm; every process it
# leaves is ended with it) and with an environment of its own.
in_root() {
  unshare --mount --propagation private --pid --ipc --fork --kill-child -- \
    bash -c 'set -e; r=$1; shift
      mount -t proc proc "$r/proc"
      mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$r/dev/pts"
      mount -t tmpfs -o mode=1777 tmpfs "$r/dev/shm"
      exec chroot "$r" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
    in_root "$root" "$@"
}
# installed: "package<TAB>installed size in KiB" for every installed package.
installed() {
  chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}\t${Package}:${Architecture}\t${Installed-Size}\n' |
    awk -F'\t' '$1 ~ /^ii/ {print $2 "\t" $3}' | LC_ALL=C sort
}
# grown BEFORE AFTER: how many packages the step added, and their size.
grown() {
  LC_ALL=C join -t $'\t' -v 2 "$1" "$2" | awk -F'\t' '{n++; k+=$2} END {printf "%d packages, %.0f MB installed\n", n, k * 1024 / 1e6}'
}
now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN {printf "%.0f s", b - a}'; }

# --- The root ---------------------------------------------------------------
# A user who has cloned the repository has git and make; ca-certificates as
# on any installed system.
rm -rf --one-file-system "$root"
t=$(now)
mmdebstrap --variant=minbase --include=make,git,ca-certificates --quiet \
  bookworm "$root" "$sources" >"$out/mmdebstrap.log" 2>&1 ||
  { tail -n 30 "$out/mmdebstrap.log"; die "mmdebstrap failed"; }
installed >"$out/packages-0-root.txt"
say "root: $(wc -l <"$out/packages-0-root.txt") packages (minbase, make, git, ca-certificates), made in $(took "$t")"
# Name resolution for apt inside, as this machine has it.
cp /etc/resolv.conf "$root/etc/resolv.conf"
rm -rf --one-file-system "$debian_root"
cp -a "$root" "$debian_root"

git -c advice.detachedHead=false clone -q --no-hardlinks "$source_repo" "$root/root/vantrel"
say "checkout: $(git -C "$root/root/vantrel" log -1 --format='%h %s')"

# --- make run ---------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do [ -s "$out/display" ] && break; sleep 0.05; done
[ -s "$out/display" ] || die "Xvfb did not start: $(cat "$out/xvfb.log")"
display=":$(head -n1 "$out/display")"

t=$(now)
in_root bash -c "cd /root/vantrel && DISPLAY=$display make run" </dev/null >"$out/make-run.log" 2>&1 &
app_make=$!
limit=${FRESH_RUN_SECONDS:-3600}
window=""
while [ -z "$window" ]; do
  kill -0 "$app_make" 2>/dev/null || { tail -n 40 "$out/make-run.log"; die "make run ended before a window showed"; }
  awk -v a="$t" -v b="$(now)" -v l="$limit" 'BEGIN {exit !(b - a > l)}' && die "make run showed no window in $limit s"
  window=$(DISPLAY=$display xdotool search --onlyvisible --classname '^vantrel$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] || sleep 1
done
run_time=$(took "$t")
sleep 2 # the first paint
DISPLAY=$display import -window "$window" "$out/make-run.png"
# The program, found by its executable inside the root; SIGTERM to it alone.
pid=""
for p in /proc/[0-9]*; do
  exe=$(readlink "$p/exe" 2>/dev/null) || continue
  case $exe in "$root"/root/vantrel/build/*/app/vantrel) pid=${p#/proc/} ;; esac
done
[ -n "$pid" ] || die "the window showed but no program of the root runs"
kill -TERM "$pid"
code=0
wait "$app_make" || code=$?
app_make=""
kill "$xvfb" && wait "$xvfb" 2>/dev/null || true
xvfb=""
installed >"$out/packages-1-run.txt"
[ "$code" -eq 0 ] || { tail -n 20 "$out/make-run.log"; die "make run ended with $code after SIGTERM"; }
say "make run: window after $run_time, $(grown "$out/packages-0-root.txt" "$out/packages-1-run.txt"); SIGTERM: exit 0; screenshot $out/make-run.png"

# --- The program alone, as a distribution builds it ------------------------
# A failure here or in `make test` is noted and the steps go on, so that
# one run shows every figure.
failures=()
t=$(now)
if in_root bash -c 'cd /root/vantrel && cmake -S . -B /root/without-tests -G Ninja -DBUILD_TESTING=OFF &&
                    cmake --build /root/without-tests -j "$(nproc)"' </dev/null >"$out/without-tests.log" 2>&1 &&
   [ -x "$root/root/without-tests/app/vantrel" ]; then
  installed >"$out/packages-2-without-tests.txt"
  say "cmake -DBUILD_TESTING=OFF: configured and built in $(took "$t") on what make run installed ($(grown "$out/packages-1-run.txt" "$out/packages-2-without-tests.txt"))"
else
  installed >"$out/packages-2-without-tests.txt"
  grep -E 'Error|error:|Could not|not found' "$out/without-tests.log" | head -n 10
  failures+=("configure and build with -DBUILD_TESTING=OFF failed on what make run installed (log: $out/without-tests.log)")
  say "FAIL: ${failures[-1]}"
fi

# --- make test --------------------------------------------------------------
t=$(now)
code=0
in_root bash -c 'cd /root/vantrel && make test' </dev/null >"$out/make-test.log" 2>&1 || code=$?
test_time=$(took "$t")
installed >"$out/packages-3-test.txt"
ran=$(grep -E '^[0-9]+% tests passed' "$out/make-test.log" | tail -n1 || true)
say "make test: exit $code after $test_time, $(grown "$out/packages-2-without-tests.txt" "$out/packages-3-test.txt"); ${ran:-no ctest summary}"
if [ "$code" -ne 0 ]; then
  grep -E '\*\*\*|^[[:space:]]+[0-9]+ - ' "$out/make-test.log" | tail -n 30
  failures+=("make test failed in the fresh root (log: $out/make-test.log)")
fi
skipped=$(grep -E '\*\*\*Skipped|Not Run' "$out/make-test.log" || true)
if [ -n "$skipped" ]; then
  echo "$skipped"
  failures+=("tests skipped in the fresh root: a package they need is not in the packaging's lists")
fi
# ctest shows a passing test's output to nobody, and a Qt Test or GoogleTest
# that skips some of its cases passes: those cases are read from a verbose
# run of every test but the end-to-end ones (which skip whole, above).
in_root bash -c 'cd /root/vantrel && ctest --test-dir build/default -LE e2e -V -j "$(nproc)"' \
  </dev/null >"$out/make-test-cases.log" 2>&1 || true
skipped=$(grep -E '(^|: )SKIP +: |\[  SKIPPED \]' "$out/make-test-cases.log" || true)
if [ -n "$skipped" ]; then
  echo "$skipped"
  failures+=("test cases skipped in the fresh root after make test (log: $out/make-test-cases.log)")
fi
say "in all: $(grown "$out/packages-0-root.txt" "$out/packages-3-test.txt") by the two commands"

# --- The package as Debian builds it ----------------------------------------
# In the copy of the fresh root: only what the Build-Depends bring. A test
# that skips there names a package the Build-Depends miss (Qt Test's SKIP,
# GoogleTest's SKIPPED, ctest's Skipped): the build's tests are run once
# more, verbosely, in the tree it leaves, for their cases' lines.
root=$debian_root
tarball=$(cd "$source_repo" && bash tools/dist.sh)
version=${tarball##*/vantrel-}
version=${version%.tar.xz}
# Unpacked here: a minimal root has no xz.
tar -xJf "$source_repo/$tarball" -C "$root/root"
t=$(now)
code=0
in_root bash -c "set -e; cd /root/vantrel-$version &&
                 cp -a dist/debian debian && export DEBIAN_FRONTEND=noninteractive &&
                 apt-get update -qq && apt-get build-dep -y -q ./ >/dev/null &&
                 dpkg-buildpackage -us -uc -b &&
                 ctest --test-dir obj-* -LE 'e2e|tools' -V -j \$(nproc) >/root/cases.log 2>&1" \
  </dev/null >"$out/debian-build.log" 2>&1 || code=$?
cp "$root/root/cases.log" "$out/debian-build-cases.log" 2>/dev/null || true
installed >"$out/packages-4-debian-build.txt"
say "apt-get build-dep ./ and dpkg-buildpackage -b in a fresh root: exit $code after $(took "$t"), $(grown "$out/packages-0-root.txt" "$out/packages-4-debian-build.txt")"
[ "$code" -eq 0 ] || { tail -n 30 "$out/debian-build.log"; failures+=("dpkg-buildpackage failed on the Build-Depends alone (log: $out/debian-build.log)"); }
skipped=$(cat "$out/debian-build.log" "$out/debian-build-cases.log" 2>/dev/null |
  grep -E '(^|: )SKIP +: |\[  SKIPPED \]|\*\*\*Skipped' || true)
if [ -n "$skipped" ]; then
  echo "$skipped"
  failures+=("tests skipped in the package build: a package is missing from the Build-Depends")
fi
root=$main_root
if [ ${#failures[@]} -gt 0 ]; then
  for f in "${failures[@]}"; do say "FAIL: $f"; done
  exit 1
fi
say "every set-up step passed in a fresh Debian 12 root"
