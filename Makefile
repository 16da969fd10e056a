# `make run` installs what is missing, builds jansettle and jansettle-standings
# into dist/ and starts jansettle from there.
# `make standings` does the same and starts jansettle-standings on dist/.
# `make desktop` installs both into dist/ and a menu entry and icon for each
# into the user's ~/.local/share.
# `make test` installs what is missing, builds and runs every test.
# `make fuzz` runs each libFuzzer target for FUZZ_SECONDS seconds (default 300).
# `make bench` installs what is missing, builds in Release and runs the
# benchmarks, printing each comparison with its ratio (not part of `make test`).
.PHONY: run standings desktop test fuzz bench build clean

FUZZ_SECONDS ?= 300

run:
	bash scripts/run.sh

standings:
	bash scripts/standings.sh

desktop:
	bash scripts/desktop.sh

test:
	bash scripts/test.sh

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

bench:
	bash scripts/bench.sh

build:
	bash scripts/install-test-deps.sh
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug
	cmake --build build -j$$(nproc)

# Removes build trees only; dist/ holds the installed program and its data files.
clean:
	rm -rf build build-asan build-release build-fuzz build-fuzz-coverage build-windows-tests
