# The whole set-up: each target installs what is missing, configures, builds and runs.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: setup test run sanitize fuzz bench package clean

setup:
	@bash tools/setup.sh

test: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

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

clean:
	rm -rf build
