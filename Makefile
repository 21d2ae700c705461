# The two commands of the README:
#   make run    install what is missing, build, start the program (embedded database)
#   make test   install what is missing, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)
# Debug information doubles the compile time of the test files; `make BUILD_TYPE=RelWithDebInfo` adds it.
BUILD_TYPE ?= Release
# Lets a checkout in another folder (CI's fresh clone) reuse the compiler cache.
export CCACHE_BASEDIR := $(CURDIR)
# Lets the cache serve files whose headers were touched but not changed.
export CCACHE_SLOPPINESS := time_macros,include_file_mtime,include_file_ctime

.PHONY: deps configure build run test bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/src/app/zovek

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure --timeout 300

# Every benchmark binary runs, and the target fails when one of them failed. ZOVEK_BENCH_QUICK=1
# runs them on small data, once each (CI); BENCH_TIMEOUT bounds each binary in seconds.
BENCH_TIMEOUT ?= 0
bench: build
	@failed=0; for b in $(BUILD)/bench/bench_*; do [ -f $$b ] || continue; \
	  QT_QPA_PLATFORM=offscreen timeout $(BENCH_TIMEOUT) $$b || { echo "$$b failed"; failed=1; }; \
	done; exit $$failed

clean:
	@rm -rf $(BUILD)
