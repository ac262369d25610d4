# The two commands a player or developer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
PRESET ?= release
CMAKE_FLAGS ?=

.PHONY: play test deps build bench asan clean

play: build
	./build/bin/zorvane

test: build
	ctest --preset $(PRESET) -j $(JOBS)

deps:
	scripts/install-deps

build: deps
	cmake --preset $(PRESET) $(CMAKE_FLAGS)
	cmake --build --preset $(PRESET) -j $(JOBS)

asan: deps
	cmake --preset asan $(CMAKE_FLAGS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-debug build-asan
