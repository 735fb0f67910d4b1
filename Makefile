# The two everyday commands: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play build test package golden web serve-web web-test web-bench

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

# The browser page, built into build-web/site/: the game compiled to WebAssembly by Debian's
# emscripten (whose scripts need NODE_PATH with the node of these machines) and the page's
# files, with xterm.js from npm.
WEB_ENV = NODE_PATH=/usr/share/nodejs

web: web/node_modules/.package-lock.json
	$(WEB_ENV) emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DWHISKERWANDERLUX_TESTS=OFF
	$(WEB_ENV) cmake --build build-web/game -j $(JOBS)
	node web/tools/build-site.mjs build-web/game build-web/site

web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci

# Serves the page on http://127.0.0.1:8080/ (PORT=N for another port).
PORT ?= 8080
serve-web: web
	node web/tools/serve.mjs build-web/site $(PORT)

# The page's tests in headless Chromium, against the release build's program.
web-test: build web
	cd web && node --test test/*.test.mjs

# The page's budgets: the site's size, the time to the first question, the memory of 100 runs.
web-bench: web
	node web/bench.mjs
