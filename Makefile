# `make run` installs what is missing, builds and starts jansettle from dist/.
# `make test` installs what is missing, builds and runs every test.
.PHONY: run test build clean

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

build:
	bash scripts/install-deps.sh
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug
	cmake --build build -j$$(nproc)

# Removes build trees only; dist/ holds the installed program and its data files.
clean:
	rm -rf build build-asan build-release
