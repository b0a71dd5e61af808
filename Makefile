# Two entry points: `make run` builds and starts the viewer, `make test` builds and runs every
# test. Both first install whatever Debian packages are missing (scripts/install-deps).
PRESET := $(if $(CI),ci,default)
JOBS   ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	build/bin/stonetrace

# The converter's sanitizer and fuzzing run comes first, so the last lines are the summary of
# the main test run.
test: build
	scripts/test-converter-sanitized
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	bench/run-all

clean:
	rm -rf build
