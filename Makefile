# make run    set up, build and start the strip (build/orrinvale keeps build/配置文件.ini beside itself)
# make test   set up, build, every test layer under a virtual desktop, then the core tests under ASan+UBSan
# make build  set up and build build/orrinvale
# make bench  build, then print the benchmark figures (taken under a virtual desktop)
# make format clang-format the sources
# make install  build and install under PREFIX (/usr/local unless given), below DESTDIR when given
# make package  build build/orrinvale_<version>_amd64.deb
# make fuzz   build the fuzz targets (clang 14, libFuzzer, ASan+UBSan) and run each for FUZZ_SECONDS

BUILD_DIR := build
ASAN_DIR := build-asan
FUZZ_DIR := build-fuzz
FUZZ_SECONDS ?= 600
# What make test gives each fuzz target: a smoke run, not a search.
FUZZ_SMOKE_SECONDS ?= 10
JOBS := 2
CMAKE ?= cmake
CTEST ?= ctest

PREFIX ?= /usr/local
DESTDIR ?=

SOURCE_DIRS := app timebar eventbars alarm workplan appearance platform resources tests

.PHONY: setup build run test test-desktop test-asan test-fuzz fuzz fuzz-build bench format install package

setup:
	@scripts/setup.sh

build: setup
	$(CMAKE) --preset default
	ninja -C $(BUILD_DIR) -j$(JOBS)

run: build
	cd $(BUILD_DIR) && ./orrinvale

install: build
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD_DIR) --prefix "$(PREFIX)"

package: build
	cd $(BUILD_DIR) && cpack

# Every part runs even when one before it fails, so one run reports everything; the exit code is non-zero
# when any failed.
test: build
	@status=0; \
	$(MAKE) --no-print-directory test-desktop || status=1; \
	$(MAKE) --no-print-directory test-asan || status=1; \
	$(MAKE) --no-print-directory test-fuzz || status=1; \
	if [ $$status -ne 0 ]; then echo "make test: FAILED" >&2; else echo "make test: all passed"; fi; \
	exit $$status

# Core, adapter and end-to-end tests, all under one desktop (Xvfb, openbox, tint2) that is taken down after.
test-desktop:
	scripts/with_desktop.sh $(CTEST) --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error

test-asan: setup
	$(CMAKE) --preset asan
	ninja -C $(ASAN_DIR) -j$(JOBS)
	$(CTEST) --test-dir $(ASAN_DIR) --output-on-failure --no-tests=error

# The fuzz targets are built by clang from copies of the core whose GBK literals are written as byte escapes
# (tests/fuzz/gb18030_literals.py); the core tests run on those copies first, to show they hold the same bytes.
fuzz-build: setup
	$(CMAKE) -S tests/fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14
	ninja -C $(FUZZ_DIR) -j$(JOBS)
	$(FUZZ_DIR)/fuzz_core_tests --gtest_brief=1

fuzz: fuzz-build
	python3 tests/fuzz/run_fuzz.py --build $(FUZZ_DIR) --seconds $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	python3 tests/fuzz/run_fuzz.py --build $(FUZZ_DIR) --seconds $(FUZZ_SMOKE_SECONDS)

bench: build
	scripts/with_desktop.sh python3 tests/bench/run_bench.py --build $(BUILD_DIR)

format:
	find $(SOURCE_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i
