# The whole set-up: each target installs what is missing, configures, builds and runs.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# The configure, build and test preset of `make test`; CI uses `ci` (warnings as errors).
PRESET ?= default

.PHONY: setup test check-fast run sanitize fuzz bench package format format-check clean
.PHONY: check-layers hooks

setup:
	@bash tools/setup.sh

test: setup
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS)

# The edit-compile-test loop: every test but the end-to-end ones.
check-fast: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset fast -j $(JOBS)

run: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target vantrel
	./build/default/app/vantrel

sanitize: setup
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

bench: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	bash bench/run.sh build/default

package: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	cd build/default && cpack -G DEB

# Rewrites the C++ files in the style of .clang-format; format-check only looks.
format:
	bash tools/format.sh

format-check:
	bash tools/format.sh --check

# The layer rule, read from what the compiler read: the program's four layers
# are built (the start of any build of the tree) and their dependencies checked.
check-layers: setup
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
