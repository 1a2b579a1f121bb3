# The two commands of the README. Both install what a fresh machine lacks first.
BUILD_RELEASE ?= build
BUILD_TEST ?= build-test
# One clang build with AddressSanitizer, UndefinedBehaviorSanitizer and fuzzer coverage serves
# both the sanitizer lane and the fuzz targets.
BUILD_SANITIZE ?= build-sanitize
SECONDS ?= 20
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps build-release build-test bench clean build-sanitize check-sanitize fuzz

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

clean:
	rm -rf $(BUILD_RELEASE) $(BUILD_TEST) $(BUILD_SANITIZE)
