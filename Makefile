# Two entry points: `make run` builds and starts the viewer, `make test` builds and runs every
# test. Both first install whatever Debian packages are missing (scripts/install-deps).
# `make deb` builds the Debian package, `make test-package` tries it in a fresh Debian root.
PRESET := $(if $(CI),ci,default)
JOBS   ?= $(shell nproc)

.PHONY: all deps configure build run test bench deb test-package clean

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

# The Debian package, in build/deb/ (scripts/build-deb builds it from a copy of the tree there).
deb: deps
	scripts/build-deb

# The package installed into a fresh Debian 12 root, run, and purged again; it needs root,
# debootstrap and the Debian mirror, and says so and stops (status 77) without them.
test-package: deps
	scripts/test-package || [ $$? -eq 77 ]

clean:
	rm -rf build
