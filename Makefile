# The two commands of the quick start: `make run` and `make test`.
# Both install what they need from Debian's packages first (as root, or with sudo).
JOBS ?= $(shell nproc)
# `make install`: the programs, the tools, the modules and the README under PREFIX,
# staged under DESTDIR when given (DESTDIR=/tmp/stage make install).
PREFIX ?= /usr/local
DESTDIR ?=
RELEASE := build/release
DEBUG := build/debug

.PHONY: run test bench fuzz deps web-deps release debug web install clean

deps:
	@tools/install-deps.sh

web-deps:
	@tools/install-deps.sh web

release: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DVSL_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

debug: deps
	@cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DVSL_SANITIZE=ON -DVSL_WERROR=ON >/dev/null
	@cmake --build $(DEBUG) -j $(JOBS)

run: release
	@tools/run-sample.sh $(RELEASE)

# Both programs as a web page: the folder build/web/site, for any static web server.
web: web-deps
	@tools/build-web.sh $(JOBS)

# The fuzz targets' seed runs come first, so the test runner's summary closes the output.
# A failed test is run once more: a few tests wait on real time (window, terminal, browser)
# and can miss their deadline on a machine busy with other work; a fault fails both runs.
test: web-deps debug
	@JOBS=$(JOBS) tools/fuzz.sh seeds
	@cd $(DEBUG) && ctest --output-on-failure --repeat until-pass:2 -j $(JOBS)

# Each libFuzzer target of tests/fuzz for FUZZ_SECONDS (built with clang).
FUZZ_SECONDS ?= 180
fuzz:
	@tools/install-deps.sh
	@JOBS=$(JOBS) tools/fuzz.sh run $(FUZZ_SECONDS)

# Every benchmark: the in-process ones of bench/*_bench.cpp, then the side-by-side runs of
# bench/peers/run, which write bench/RESULTS.md with each ratio beside its goal.
bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVSL_BUILD_BENCH=ON -DVSL_BUILD_TESTS=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@rm -rf build/bench/results && mkdir -p build/bench/results
	@for b in build/bench/bench/*_bench; do [ -x "$$b" ] || continue; \
		"$$b" --benchmark_out=build/bench/results/$$(basename "$$b").json --benchmark_out_format=json || exit 1; done
	@if [ -x bench/peers/run ]; then VSL_BENCH_JSON="$(CURDIR)/build/bench/results" bench/peers/run; fi

install: release
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

clean:
	rm -rf build
