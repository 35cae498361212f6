# The two commands a new user needs are `make play` and `make test`.
JOBS ?= $(shell nproc)
GEN := -G Ninja

.PHONY: deps build play test bench format clean

deps:
	@bash tools/install-deps

build: deps
	cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=Release -DGLIMRATH_BENCH=ON
	cmake --build build -j $(JOBS)

play: build
	./build/bin/glimrath

test: deps
	cmake -S . -B build-test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DGLIMRATH_SANITIZE=ON -DGLIMRATH_WERROR=ON -DGLIMRATH_BENCH=OFF
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

bench: build
	./build/bin/glimrath_bench

format:
	find core data stage actors presentation ui baseroom services platform tests bench tools \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-test
