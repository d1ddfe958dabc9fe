# The commands people type. Every target that builds installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 20
SOAK_PLAYS ?= 1000
BENCH_RUNS ?= 5
BENCH_ONLY ?=
PREFIX ?= /usr/local
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build game play test install install-kit deb check-reproducible check-asan check-tsan bench bench-game bench-web bench-soak fuzz format clean web serve-web

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B build $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build build -j $(JOBS)

# Only the game, for playing, installing and packaging it.
game: configure
	@cmake --build build -j $(JOBS) --target facepaint

play: game
	./build/facepaint

# What the tests need (not the benchmarks); one line per test program, then every failure.
test: configure
	@echo "building what the tests need (log: build/build.log)"
	@cmake --build build -j $(JOBS) --target test_programs >build/build.log 2>&1 || \
	  { grep -E -A6 "error|Error [0-9]" build/build.log | head -100; echo "make test: the build failed (build/build.log)"; exit 1; }
	@tools/run-tests build $(JOBS)

# PREFIX (default /usr/local) and DESTDIR as usual: make install PREFIX=$$HOME/.local
install: game
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# The maker's kit alone, for building another game on it (docs/making-a-game.md).
install-kit: configure
	@cmake --build build -j $(JOBS) --target kit
	@DESTDIR="$(DESTDIR)" cmake --install build --component facepaint-kit --prefix "$(PREFIX)"

# A Debian package of the game in build/ (CPack's DEB generator over the install rules),
# then what lintian says of it; an error or a warning fails.
deb: game
	@cd build && cpack -G DEB
	@lintian -EIL +pedantic --fail-on error,warning build/facepaint_*.deb

# Two builds of one commit in two folders give the same package, byte for byte.
check-reproducible: deb
	@cmake -S . -B build-repro -DFP_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-repro -j $(JOBS) --target facepaint
	@cd build-repro && cpack -G DEB >/dev/null
	@cmp build/facepaint_*.deb build-repro/facepaint_*.deb && echo "the two packages are the same"

# The browser build: a static folder, build-web/site, with Debian's Emscripten.
web: deps
	@cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-web -j $(JOBS)

# Serves build-web/site on http://127.0.0.1:8026/ (WEB_PORT) to try it in a browser.
WEB_PORT ?= 8026
serve-web: web
	@tools/serve-web build-web/site $(WEB_PORT)

check-asan: deps
	@cmake -S . -B build-asan -DFP_SANITIZE=ON -DFP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every test under ThreadSanitizer, the game's binary too: the worker threads (gallery writes
# and PNG encoding, catalogue and picture fetches and decoding, the host's bus) among them.
# TSAN_TESTS narrows it to a ctest name pattern.
TSAN_TESTS ?= .
check-tsan: deps
	@cmake -S . -B build-tsan -DFP_TSAN=ON -DFP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tools/tsan.supp" ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target benchmarks
	@for b in build-bench/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done
	@bench/beside/run build-bench $(BENCH_RUNS) $(BENCH_ONLY)

# The browser build beside the browser's floor page (bench/web-floor), in one headless Chromium.
bench-web: web
	@bench/web-beside/run build-web $(BENCH_RUNS)

# The game beside the floor only (bench/beside), in a window under Xvfb when no display is there.
bench-game: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target beside
	@bench/beside/run build-bench $(BENCH_RUNS) $(BENCH_ONLY)

# One game played SOAK_PLAYS times (1000 by default) in a shown window: its C heap in use and
# resident memory at the start, after 280 plays and at the end, beside the floor's.
bench-soak: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target beside
	@SOAK_PLAYS=$(SOAK_PLAYS) bench/beside/run build-bench 1 soak

fuzz: deps
	@CXX=clang++ CC=clang cmake -S . -B build-fuzz -DFP_FUZZ=ON -DFP_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@fuzz/run build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGET)

format:
	@find src tests bench fuzz -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build build-asan build-bench build-fuzz build-web build-repro
