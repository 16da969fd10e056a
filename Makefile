# `make run` installs what is missing, builds and starts jansettle from dist/.
# `make test` installs what is missing, builds and runs every test.
# `make fuzz` runs each libFuzzer target for FUZZ_SECONDS seconds (default 300).
# `make bench` installs what is missing, builds in Release and runs the
# benchmarks, printing each comparison with its ratio (not part of `make test`).
.PHONY: run test fuzz bench build clean

FUZZ_SECONDS ?= 300

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

bench:
	bash scripts/bench.sh

build:
	bash scripts/install-deps.sh
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug
	cmake --build build -j$$(nproc)

# Removes build trees only; dist/ holds the installed program and its data files.
clean:
	rm -rf build build-asan build-release build-fuzz build-fuzz-coverage
