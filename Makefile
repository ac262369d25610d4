# The two commands a player or developer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
PRESET ?= release
CMAKE_FLAGS ?=

.PHONY: play test deps build bench asan coverage fuzz clean web serve web-test package package-test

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

# A map of what nothing reaches, not a target: line and branch coverage for each folder of src after the tests,
# the scripts and a short monkey run, built in build-coverage/. Nothing gates on it.
coverage: deps
	scripts/install-deps coverage
	cmake --preset coverage $(CMAKE_FLAGS)
	cmake --build --preset coverage -j $(JOBS)
	find build-coverage -name '*.gcda' -delete
	-ctest --preset coverage -j $(JOBS)
	mkdir -p build-coverage/monkey
	-SDL_AUDIODRIVER=dummy build-coverage/bin/zorvane-monkey --games 8 --steps 150 --jobs 4 --seed 1 --out build-coverage/monkey
	gcovr --root . --object-directory build-coverage --filter 'src/' --exclude-unreachable-branches \
	  --json-summary build-coverage/coverage.json -j $(JOBS) > /dev/null
	scripts/coverage-table build-coverage/coverage.json

# Each fuzz target for FUZZ_SECONDS (or FUZZ_RUNS runs), built with clang and its sanitizers in build-fuzz/.
FUZZ_SECONDS ?= 10
FUZZ_RUNS ?= 0
fuzz: deps
	cmake --preset fuzz $(CMAKE_FLAGS)
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz $(FUZZ_SECONDS) $(FUZZ_RUNS)

# One table of the speed and footprint figures, each beside its floor (see bench/README.md).
bench: build
	@bench/table.sh build/bin

# The game as a web page in build-web/site/ (emscripten), served on this machine only. Its music is rendered by
# the native build's tool first.
web: deps
	scripts/install-deps web
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build --preset release -j $(JOBS) --target zorvane_music_files
	NODE_PATH=/usr/share/nodejs cmake --preset web -DZORVANE_MUSIC_DIR=$(CURDIR)/build/bin/data/music
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

serve: web
	tests/web/serve.py build-web/site

# Lighthouse scores the page in web-test; where the npm registry cannot be reached the test goes on without it.
LIGHTHOUSE_VERSION = 12.2.3
LIGHTHOUSE_DIR = build-web/lighthouse
web-test: web
	@if ! grep -qs '"version": "$(LIGHTHOUSE_VERSION)"' $(LIGHTHOUSE_DIR)/node_modules/lighthouse/package.json; then \
	  mkdir -p $(LIGHTHOUSE_DIR) && cd $(LIGHTHOUSE_DIR) && { [ -f package.json ] || echo '{"private": true}' > package.json; } && \
	  npm i -E lighthouse@$(LIGHTHOUSE_VERSION) --no-audit --no-fund --loglevel=error --fetch-retries=1 || \
	  echo "Lighthouse could not be installed (is the npm registry reachable?): the web test goes on without it"; fi
	tests/web/run

# The Debian package, build/package/zorvane_VERSION_ARCH.deb, from the release build; package-test unpacks it
# into a throwaway root, plays it there and puts it through Debian's checkers (tests/package).
package: deps
	scripts/install-deps package
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build --preset release -j $(JOBS)
	cmake --build --preset release -j $(JOBS) --target zorvane_package_files
	cpack --config build/CPackConfig.cmake -B build/package

package-test: package
	tests/package/run build/package

clean:
	rm -rf build build-debug build-asan build-coverage build-web build-fuzz
