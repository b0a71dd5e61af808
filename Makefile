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

test: build
	ctest --preset $(PRESET) -j $(JOBS)
	scripts/test-converter-sanitized

bench: build
	bench/run-all

clean:
	rm -rf build
