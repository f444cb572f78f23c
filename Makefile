# Two commands for a newcomer: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# ccache keeps its cache outside the clone; these let a fresh clone in another folder reuse it.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps configure build run test install package bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh

# Configures a new build folder, and an existing one again whenever CMAKE_FLAGS are given, so that
# flags such as -DPACEWRIGHT_WERROR=ON also reach a folder configured before.
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
		cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD)/bin/pacewright; \
	else \
		echo "No display found: starting Pacewright under xvfb-run and saving a picture of its window"; \
		xvfb-run -a -s "-screen 0 1600x1000x24" $(BUILD)/bin/pacewright --screenshot $(BUILD)/mainwindow.png \
			&& echo "Look at $(BUILD)/mainwindow.png"; \
	fi

# The package check first: a package that only this machine has must not pass unseen.
test: build
	@scripts/check-packages.sh $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# `make install PREFIX=DIR` installs into DIR (default /usr/local); DESTDIR=... stages the files.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the build in $(BUILD), its dependencies computed from the program file. Release
# packages come from an optimised build: make package BUILD=build-release BUILD_TYPE=Release
package: build
	cmake --build $(BUILD) --target package

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPACEWRIGHT_BENCH=ON -DPACEWRIGHT_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@set -e; for b in build-bench/bench/bench_*; do \
		[ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; QT_QPA_PLATFORM=offscreen "$$b"; done

fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DPACEWRIGHT_FUZZ=ON -DPACEWRIGHT_TESTS=OFF -DPACEWRIGHT_UI=OFF
	cmake --build build-fuzz -j $(JOBS)
	@set -e; for f in build-fuzz/fuzz/fuzz_*; do \
		[ -f "$$f" ] && [ -x "$$f" ] || continue; name=$$(basename $$f); mkdir -p build-fuzz/corpus/$$name; \
		echo "== $$name"; "$$f" -max_total_time=$${FUZZ_SECONDS:-30} -rss_limit_mb=2048 \
			build-fuzz/corpus/$$name fuzz/corpus/$$name 2>&1 | tail -n 3; done

clean:
	rm -rf $(BUILD) build-bench build-fuzz
