# The two commands of the README. Both install what a fresh machine lacks first.
BUILD_RELEASE ?= build
BUILD_TEST ?= build-test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps build-release build-test bench clean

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

bench: build-test
	for b in $(BUILD_TEST)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

clean:
	rm -rf $(BUILD_RELEASE) $(BUILD_TEST)
