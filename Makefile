# The two everyday commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
COVERAGE_SECONDS ?= 30

.PHONY: play build test package golden coverage

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

play: build
	build/whiskerwanderlux

test:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# A Debian package of the release build, in build/.
package: build
	cpack --preset default

# Records the golden sessions' expected output again, for a change that alters it on purpose.
golden: build
	tests/golden/record build/whiskerwanderlux

# The fuzzing corpus's line and branch coverage of the game, after a short fuzzing run (clang).
coverage:
	fuzz/coverage $(COVERAGE_SECONDS)
