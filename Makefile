# The two everyday commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
# Where `make deb` leaves the package.
DEB_DIR ?= build/deb
COVERAGE_SECONDS ?= 30

.PHONY: play build test deb golden coverage web serve-web web-test web-bench windows \
  windows-test

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# Builds the game alone, not its tests, keeping quiet about it (warnings and errors still
# show), then plays it. The first run configures the build; later builds configure again
# themselves when a CMakeLists.txt changes.
play:
	@test -f build/CMakeCache.txt || cmake --preset default >/dev/null
	@echo "Building the game in build/ ..."
	@cmake --build --preset default -j $(JOBS) --target whiskerwanderlux >/dev/null
	@build/whiskerwanderlux

test:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The Debian package, built by dpkg-buildpackage from a copy of the sources in a scratch folder
# (it writes beside the source tree and leaves its build tree in it); the .deb, .buildinfo and
# .changes land in $(DEB_DIR). The copy holds what git tracks or would track, so uncommitted
# changes are packaged too and ignored files are not.
deb:
	set -e; scratch=$$(mktemp -d); trap 'rm -rf "$$scratch"' EXIT; \
	mkdir "$$scratch/whiskerwanderlux"; \
	git ls-files -z --cached --others --exclude-standard | \
	  tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C "$$scratch/whiskerwanderlux"; \
	(cd "$$scratch/whiskerwanderlux" && dpkg-buildpackage -us -uc -b -j$(JOBS)); \
	mkdir -p "$(DEB_DIR)"; \
	cp "$$scratch"/*.deb "$$scratch"/*.buildinfo "$$scratch"/*.changes "$(DEB_DIR)"

# Records the golden sessions' expected output again, for a change that alters it on purpose.
golden: build
	tests/golden/record build/whiskerwanderlux

# The fuzzing corpus's line and branch coverage of the game, after a short fuzzing run (clang).
coverage:
	fuzz/coverage $(COVERAGE_SECONDS)

# The browser page, built into build-web/site/: the game compiled to WebAssembly by Debian's
# emscripten (whose scripts need NODE_PATH with the node of these machines) and the page's
# files, with xterm.js from npm.
WEB_ENV = NODE_PATH=/usr/share/nodejs

# With nothing changed it does nothing in well under a second: the build configures once (it
# configures again by itself when a CMakeLists.txt changes) and the site is put together again
# only when one of its files is newer than it.
web: web/node_modules/.package-lock.json
	@test -f build-web/game/CMakeCache.txt || $(WEB_ENV) emcmake cmake -S . -B build-web/game \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DWHISKERWANDERLUX_TESTS=OFF -DWHISKERWANDERLUX_WERROR=ON
	$(WEB_ENV) cmake --build build-web/game -j $(JOBS)
	@$(MAKE) --no-print-directory build-web/site/sw.js

# sw.js is the site's last file: it names all the others.
build-web/site/sw.js: build-web/game/game.wasm build-web/game/game.js $(wildcard web/site/*) \
  $(wildcard web/tools/*.mjs) web/node_modules/.package-lock.json
	node web/tools/build-site.mjs build-web/game build-web/site

# The browsers' drivers come from npm without a browser: the tests drive Debian's.
web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci

# Serves the page on http://127.0.0.1:8080/ (PORT=N for another port; HOST=0.0.0.0 for the
# other machines of the network, a phone among them).
PORT ?= 8080
HOST ?= 127.0.0.1
serve-web: web
	node web/tools/serve.mjs build-web/site $(PORT) $(HOST)

# The page's tests, against the release build's program, in each of Debian's headless browsers
# in turn (BROWSERS=firefox for one of them).
BROWSERS ?= chromium firefox
web-test: build web
	cd web && for browser in $(BROWSERS); do \
	  echo "== the page's tests in $$browser"; \
	  WHISKERWANDERLUX_BROWSER=$$browser node --test test/*.test.mjs || exit 1; \
	done

# The page's budgets: the site's size, the time to the first question, the memory of 100 runs.
web-bench: web
	node web/bench.mjs

# The Windows program, cross-built with Debian's MinGW-w64 toolchain:
# build-windows/whiskerwanderlux.exe, static and stripped, and the zip beside it.
WINDOWS_CMAKE = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DWHISKERWANDERLUX_WERROR=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

windows:
	cmake -S . -B build-windows $(WINDOWS_CMAKE) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DWHISKERWANDERLUX_TESTS=OFF
	cmake --build build-windows -j $(JOBS) --target whiskerwanderlux windows-zip

# The Windows program's tests under Wine, in a scratch prefix: the test suite, cross-built in
# build-windows-tests; the sessions played by build-windows/whiskerwanderlux.exe beside the
# Linux program; and the cases at Wine's console, in tmux.
windows-test: windows build
	cmake -S . -B build-windows-tests $(WINDOWS_CMAKE) -DCMAKE_BUILD_TYPE=Release \
	  -DWHISKERWANDERLUX_MINGW_THREADS=posix
	cmake --build build-windows-tests -j $(JOBS)
	tests/windows/with-wine sh -c '\
	  ctest --test-dir build-windows-tests -j $(JOBS) --timeout 300 --output-on-failure \
	    --no-tests=error && \
	  tests/windows/run build/whiskerwanderlux build-windows/whiskerwanderlux.exe && \
	  tests/windows/console build-windows/whiskerwanderlux.exe \
	    build-windows-tests/tests/console_probe.exe build/whiskerwanderlux'
