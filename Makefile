# The two commands a new user needs are `make play` and `make test`.
JOBS ?= $(shell nproc)
GEN := -G Ninja

.PHONY: deps build play test bench format clean

deps:
	@bash tools/install-deps

RELEASE := cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=Release -DGLIMRATH_BENCH=ON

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
	cmake -S . -B build-test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DGLIMRATH_SANITIZE=ON -DGLIMRATH_WERROR=ON -DGLIMRATH_BENCH=OFF
	cmake --build build-test -j $(JOBS)
	@# Window tests (screenshots of real frames) need a display; without one
	@# they run under a virtual X server.
	cd build-test && if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS); \
	else ctest --output-on-failure -j $(JOBS); fi

bench: build
	./build/bin/glimrath_bench

format:
	find core data stage actors presentation ui baseroom services platform tests bench tools \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-test
