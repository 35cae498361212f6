# The two commands a new user needs are `make play` and `make test`.
JOBS ?= $(shell nproc)
GEN := -G Ninja

.PHONY: deps build play test bench faults fuzz format format-check lint clean

deps:
	@bash tools/install-deps

RELEASE := cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMRATH_BENCH=ON

build: deps
	$(RELEASE)
	cmake --build build -j $(JOBS)

# The game alone, without the tests and benchmarks; ARGS go to the game
# (make play ARGS="--fresh").
play: deps
	$(RELEASE)
	cmake --build build -j $(JOBS) --target glimrath
	./build/bin/glimrath $(ARGS)

test: deps
	@# The sanitized build compiles the game's files 16 to a unit: they share
	@# the library headers whose instantiations cost most of each file's time.
	@# The release build keeps a unit per file, so a file that misses an
	@# include of its own still fails to build there. Line tables (-g1) are
	@# all the sanitizers' reports need, and cost less compile time than full
	@# debug information. -Og compiles as fast as no optimisation and plays
	@# the stages more than twice as fast, and the suite plays every stage.
	cmake -S . -B build-test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DGLIMRATH_SANITIZE=ON -DGLIMRATH_WERROR=ON -DGLIMRATH_BENCH=OFF \
	  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -Og"
	cmake --build build-test -j $(JOBS)
	@# Window tests (screenshots of real frames) need a display; without one
	@# they run under a virtual X server.
	cd build-test && if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS); \
	else ctest --output-on-failure -j $(JOBS); fi

# The window rows (start, memory, frames in a window) need a display; without
# one they run under a virtual X server, as the window tests do.
bench: build
	if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bin/glimrath_bench; \
	else ./build/bin/glimrath_bench; fi

# The fault tests at full length, on the release build: 1,000 SIGKILLs of
# scripted sessions and a soak of a million frames of looping play (the test
# suite runs the same harness with 100 kills and leaves the soak out).
FAULT_KILLS ?= 1000
SOAK_FRAMES ?= 1000000
faults: deps
	$(RELEASE)
	cmake --build build -j $(JOBS) --target glimrath tests_faults
	GLIMRATH_KILLS=$(FAULT_KILLS) GLIMRATH_SOAK_FRAMES=$(SOAK_FRAMES) ./build/bin/tests_faults

# libFuzzer targets for the readers of outside files (fuzz/), built with
# Debian's clang-14 in build-fuzz/; each runs FUZZ_SECONDS from its corpus in
# tests/fuzz, new finds going to build-fuzz/corpus. A crash stops the run and
# leaves the input that made it in the working folder.
FUZZ_SECONDS ?= 60
FUZZERS := CsvFuzz PairListFuzz SaveEnvelopeFuzz PrefabFuzz InputFileFuzz BuildSettingsFuzz
fuzz: deps
	@bash tools/install-deps clang-14 libclang-rt-14-dev
	cmake -S fuzz -B build-fuzz $(GEN) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build build-fuzz -j $(JOBS)
	for f in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$f && \
	  ./build-fuzz/bin/$$f -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus/$$f tests/fuzz/$$f || exit 1; \
	done

format: deps
	@bash tools/check-format --fix

format-check: deps
	@bash tools/check-format

# clang-tidy over every translation unit, in build-lint/. It costs about as much
# as a second build, so CI leaves it out.
lint:
	@bash tools/install-deps clang-tidy-14
	@JOBS=$(JOBS) bash tools/lint

clean:
	rm -rf build build-test build-lint build-fuzz
