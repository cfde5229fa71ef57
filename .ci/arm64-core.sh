#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The core and its tests cross-built for arm64 and run under qemu-user: the
# value table, the oracle against MPFR, the environment test, and a digest of
# the oracle's outcomes that must equal the x86-64 build's bit for bit.
#   bash .ci/arm64-core.sh [NATIVE_BUILD_DIR]
# NATIVE_BUILD_DIR (default build/ci, else build/default) holds the x86-64
# tests whose digest is compared; it is skipped with a note when absent.
# Cost on the development machine: about 20 s with the packages installed
# (build 10 s, the oracle's texts under emulation 10 s).
# With VANTREL_ARM64_APP=1 the whole program is cross-built too, against
# Debian's arm64 Qt, and started offscreen under qemu for 10 s: about 200
# more arm64 packages on a new machine, then 20 s of build.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-}
if [ -z "$native" ]; then
  for d in build/ci build/default; do
    [ -x "$d/tests/core/ScoreOracleTest" ] && { native=$d; break; }
  done
fi
texts=${VANTREL_ARM64_ORACLE_TEXTS:-200000}
seed=20261222

# The cross compiler and the emulator come from tools/packages.txt; the arm64
# libraries can only be found once the architecture is known to dpkg.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
arm64_packages=(libgtest-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64)
app=${VANTREL_ARM64_APP:-0}
[ "$app" = 1 ] && arm64_packages+=(qt6-base-dev:arm64 libjpeg62-turbo-dev:arm64 libfontconfig-dev:arm64
  libxcb1-dev:arm64 libxcb-damage0-dev:arm64)
missing=()
for p in g++-aarch64-linux-gnu qemu-user "${arm64_packages[@]}"; do
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^i[iWt]' || missing+=("$p")  # as setup.sh
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "arm64: installing ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/arm64
mkdir -p "$build"
# Dynamic executables: the arm64 loader and libraries are the multiarch ones
# that the packages above installed, where qemu finds them.
cat >"$build/toolchain.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
EOF
export PKG_CONFIG_LIBDIR=/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig
cmake -S . -B "$build" -G Ninja --toolchain "$PWD/$build/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_CORE_ONLY=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}"
file "$build/tests/core/ScoreTest" | grep -q 'ARM aarch64' || { echo "arm64: not an arm64 build" >&2; exit 1; }

# Every test under the emulator; the oracle once, by hand, for its digest.
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-4}" -E '^ScoreOracleTest$'
oracle() { VANTREL_ORACLE_TEXTS=$texts VANTREL_ORACLE_SEED=$seed "$@" >"$build/oracle-$1.log" 2>&1; }
oracle qemu-aarch64 "$build/tests/core/ScoreOracleTest" || { cat "$build/oracle-qemu-aarch64.log"; exit 1; }
grep '^oracle:' "$build/oracle-qemu-aarch64.log"
arm=$(sed -n 's/^oracle: digest //p' "$build/oracle-qemu-aarch64.log")

# The same texts on both machines, outcome for outcome.
if [ -n "$native" ]; then
  x86=$(VANTREL_ORACLE_TEXTS=$texts VANTREL_ORACLE_SEED=$seed "$native/tests/core/ScoreOracleTest" |
    sed -n 's/^oracle: digest //p')
  echo "arm64: oracle digest over $texts texts: arm64 $arm, x86-64 $x86"
  [ -n "$arm" ] && [ "$arm" = "$x86" ] || { echo "arm64: the outcomes differ from x86-64" >&2; exit 1; }
else
  echo "arm64: oracle digest over $texts texts: $arm (no x86-64 build to compare with)"
fi

[ "$app" = 1 ] || exit 0
# The whole program: Qt's host tools (moc, rcc, uic) are the x86-64 ones.
appbuild=build/arm64-app
cmake -S . -B "$appbuild" -G Ninja --toolchain "$PWD/$build/toolchain.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
cmake --build "$appbuild" -j "${JOBS:-4}" --target vantrel
file "$appbuild/app/vantrel" | grep -q 'ARM aarch64' || { echo "arm64: the program is not an arm64 build" >&2; exit 1; }
# Still running after 10 s (timeout's 124) is a start that held.
rc=0
XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=offscreen timeout 10 qemu-aarch64 "$appbuild/app/vantrel" || rc=$?
[ "$rc" -eq 124 ] || { echo "arm64: the program ended with $rc within 10 s" >&2; exit 1; }
echo "arm64: the program built and ran 10 s offscreen under qemu"
