# The two commands of the README. Both install what a fresh machine lacks first.
BUILD_RELEASE ?= build
BUILD_TEST ?= build-test
# One clang build with AddressSanitizer, UndefinedBehaviorSanitizer and fuzzer coverage serves
# both the sanitizer lane and the fuzz targets.
BUILD_SANITIZE ?= build-sanitize
SECONDS ?= 20
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

# The browser build: its libraries live in a prefix kept between builds (outside the tree).
BUILD_WEB ?= build-web
TORVIK_WEB_PREFIX ?= $(HOME)/.cache/torvik-web
WEB_JOBS ?= $(JOBS)
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

.PHONY: play test deps build-release build-test bench clean install uninstall build-sanitize check-sanitize fuzz web web-serve test-web

deps:
	bash scripts/deps.sh

build-release: deps
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release -DTORVIK_TESTS=OFF -DTORVIK_BENCH=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target torvik

play: build-release
	./$(BUILD_RELEASE)/torvik $(ARGS)

build-test: deps
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test
	cd $(BUILD_TEST) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ctest --output-on-failure -j $(JOBS)

build-sanitize: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_SANITIZE) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTORVIK_SANITIZE=ON -DTORVIK_FUZZ=ON -DTORVIK_BENCH=OFF
	cmake --build $(BUILD_SANITIZE) -j $(JOBS)

# The whole suite and a soak of every story level, failing on any sanitizer report.
check-sanitize: build-sanitize
	bash scripts/check_sanitize.sh $(BUILD_SANITIZE) $(JOBS)

# Every fuzz target for SECONDS seconds; a crash fails and keeps its input.
fuzz: build-sanitize
	bash scripts/fuzz.sh $(BUILD_SANITIZE) $(SECONDS)

bench: build-test
	for b in $(BUILD_TEST)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

# `make install PREFIX=/usr DESTDIR=/tmp/pkg`: the game, its data, launcher, icons and metainfo.
install: build-release
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target torvik_icons
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_RELEASE) --prefix $(PREFIX)

# Removes what the last `make install` wrote (its install_manifest.txt).
uninstall:
	DESTDIR=$(DESTDIR) cmake --build $(BUILD_RELEASE) --target uninstall

# web/dist: the page, torvik.js, torvik.wasm, torvik.data, the manifest and icons.
web:
	TORVIK_WEB_PREFIX=$(TORVIK_WEB_PREFIX) JOBS=$(WEB_JOBS) bash scripts/web-deps.sh
	. $(TORVIK_WEB_PREFIX)/web-env.sh && \
	  emcmake cmake -S . -B $(BUILD_WEB) -DCMAKE_BUILD_TYPE=Release -DTORVIK_TESTS=OFF \
	    -DTORVIK_BENCH=OFF && \
	  cmake --build $(BUILD_WEB) -j $(WEB_JOBS) --target torvik torvik_web_page

# Serves web/dist; WEB_HOST=0.0.0.0 lets a phone on the same network open it.
web-serve:
	python3 scripts/web_serve.py --dir web/dist --host $(WEB_HOST) --port $(WEB_PORT)

# node against the native build, then the page in headless Chromium (127.0.0.1 only).
test-web: web build-test
	python3 scripts/test_web.py $(BUILD_TEST) web/dist

clean:
	rm -rf $(BUILD_RELEASE) $(BUILD_TEST) $(BUILD_SANITIZE) $(BUILD_WEB) web/dist
