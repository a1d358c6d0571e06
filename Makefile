# Hayride — top-level commands. `make run` plays, `make test` checks everything.
JOBS ?= $(shell nproc)
RUN_ARGS ?=

FUZZ_SECONDS ?= 60

WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1

.PHONY: deps build run test test-release test-dev test-tsan test-web bench fuzz clean web serve-web

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/release/hayride $(RUN_ARGS)

test-release: build
	@ctest --preset release -j $(JOBS)

test-dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev -j $(JOBS)

# The tests that use threads, under ThreadSanitizer.
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

# The page in headless Chromium in a phone's viewport (tests/web/browser_test.py).
test-web: web
	@/usr/bin/python3 tests/web/browser_test.py

# Release tests first (fast feedback), then the sanitizer builds of the same tests,
# then the page in a browser.
test: test-release test-dev test-tsan test-web

# The benchmarks, then the game's whole-process figures, ending with the table of
# every figure against its floor (scripts/bench-table).
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target hayride-bench hayride-floor hayride
	scripts/bench-table $(BENCH_ARGS)

# Every fuzzing harness for FUZZ_SECONDS each, four at a time (clang and libFuzzer
# are installed for this target only).
fuzz:
	@scripts/install-deps --fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

# The game as a web page in build/web/ (WebAssembly, WebGL2). Its libraries are
# built once from Debian's sources into build/web-deps/; its sounds come from the
# desktop build.
web: build
	@scripts/install-deps --web
	@JOBS=$(JOBS) scripts/web-deps
	@emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/web-build -j $(JOBS)

# Serves build/web/ on this machine only; WEB_HOST=0.0.0.0 lets a phone on the
# same network open it too.
serve-web: web
	@echo "serving http://$(WEB_HOST):$(WEB_PORT)/"
	@python3 -m http.server --bind $(WEB_HOST) --directory build/web $(WEB_PORT)

clean:
	rm -rf build
