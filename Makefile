# Two entry points: `make run` builds and starts the viewer, `make test` builds and runs every
# test. Both first install whatever Debian packages they need and are missing
# (scripts/install-deps run or test); `make test` needs the test tools as well.
PRESET := $(if $(CI),ci,default)
JOBS   ?= $(shell nproc)

FUZZ_SECONDS ?= 300

.PHONY: all deps deps-test configure build run test fuzz bench clean

all: build

deps:
	@scripts/install-deps run

deps-test:
	@scripts/install-deps test

# `make test` and `make bench` install the test tools too; one deps step either way.
configure: $(if $(filter test bench,$(MAKECMDGOALS)),deps-test,deps)
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	build/bin/stonetrace

# The sanitizer run and a short run of every fuzzer come first, so the last lines are the
# summary of the main test run.
test: build
	JOBS=$(JOBS) FUZZ_SECONDS=10 scripts/fuzz
	ctest --preset $(PRESET) -j $(JOBS)

# Every fuzzer for FUZZ_SECONDS each (default 300), after the sanitized converter tests.
fuzz: deps-test
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

bench: build
	bench/run-all

clean:
	rm -rf build
