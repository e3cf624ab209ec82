# Riverworks: `make run` plays the game, `make test` runs every test.
BUILD_DIR := build/release
JOBS := $(shell nproc 2>/dev/null || echo 4)

.PHONY: run test build setup configure bench navbake format clean

run: build
	./scripts/run-game.sh $(BUILD_DIR)/src/riverworks

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	./scripts/run-benchmarks.sh $(BUILD_DIR)/bench

navbake: configure
	cmake --build $(BUILD_DIR) --target navbake

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: setup
	cmake --preset release

setup:
	./scripts/install-deps.sh

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
