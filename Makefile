# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# `make run` and `make test` are the whole set-up: each first installs the
# missing Debian packages that the Debian packaging names (tools/setup.sh:
# `make run` the Build-Depends of the nocheck profile and the program's
# run-time Depends, `make test` all Build-Depends and the end-to-end tests'
# Depends; it lists them and their size, and asks in a terminal), then
# configures, builds and runs. A bare `make` only builds the program, with
# what is installed; `make install` installs that build under PREFIX.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
# The configure, build and test preset of `make test`; CI uses `ci` (warnings as errors).
PRESET ?= default
# More arguments for ctest in `make test` (CI: -LE e2e, see .ci/run).
CTEST_ARGS ?=
SETUP = @bash tools/setup.sh

.PHONY: all install setup test check-fast run sanitize fuzz bench package format format-check clean
.PHONY: check-layers hooks

# The program alone (preset `run`: no tests, no benchmarks), in build/run.
all:
	cmake --preset run
	cmake --build --preset run -j $(JOBS)

# The program of `make` (built first if need be) under $(PREFIX), or under
# $(DESTDIR)$(PREFIX) for a staged installation.
install: all
	cmake --install build/run --prefix $(PREFIX)

# Every group a developer uses, at once.
setup:
	$(SETUP) build test sanitize package bench format cross

run:
	$(SETUP) build
	cmake --preset run
	cmake --build --preset run -j $(JOBS)
	./build/run/app/vantrel

test:
	$(SETUP) build test
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS) $(CTEST_ARGS)

# The edit-compile-test loop: every test but the end-to-end ones.
check-fast:
	$(SETUP) build test
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset fast -j $(JOBS)

sanitize:
	$(SETUP) build test sanitize
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The fuzzer is built from the core and the tests' model of the conversion.
fuzz:
	$(SETUP) build test sanitize
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# The start-up benchmark runs on the tests' private X server.
bench:
	$(SETUP) build test bench
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	bash bench/run.sh build/bench

# The Debian source and binary packages of the last commit, in build/package,
# built by dpkg-buildpackage from the tarball of `make dist` (tools/package.sh).
# The same commit gives the same .deb, byte for byte, in any folder at any
# time (.ci/debian-build.sh builds it twice and compares).
package:
	$(SETUP) test
	JOBS=$(JOBS) bash tools/package.sh

# Rewrites the C++ files in the style of .clang-format; format-check only looks.
format:
	$(SETUP) format
	bash tools/format.sh

format-check:
	$(SETUP) format
	bash tools/format.sh --check

# The layer rule, read from what the compiler read: the program's four layers
# are built (the start of any build of the tree) and their dependencies checked.
check-layers:
	$(SETUP) build test
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target vantrel
	bash .ci/check-layers.sh build/$(PRESET) vantrel

# Git runs tools/git-hooks from now on: the format check before each commit,
# the subject's length on each message. git blame looks through the
# formatting commits listed in .git-blame-ignore-revs.
hooks:
	git config core.hooksPath tools/git-hooks
	git config blame.ignoreRevsFile .git-blame-ignore-revs

clean:
	rm -rf build

# The release tarball, build/vantrel-<version>.tar.xz, from git archive of HEAD.
.PHONY: dist
dist:
	@bash tools/dist.sh
