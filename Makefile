# SPDX-License-Identifier: GPL-2.0-or-later
# A thin layer over CMake: `make run` plays kalmo, `make test` runs every test.
# `make help` lists every target whose line carries a "## " description.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Release, so that every run and test build is the optimised one and its
# warnings (as errors) are seen too.
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc)
RUN_DIR    ?= run
MAKEFLAGS  += --no-print-directory

.PHONY: all window-programs help configure build asan run catview test clean

all: configure ## build the terminal programs kalmo and catview (the default)
	cmake --build $(BUILD) -j$(JOBS) --target kalmo catview

window-programs: configure ## build the window programs kalmo-window and catview-window, starting none
	cmake --build $(BUILD) -j$(JOBS) --target kalmo-window catview-window

help: ## list the targets
	@awk -F ':.*## ' '/^[A-Za-z0-9_-]+:.*## / { printf "  make %-16s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)

configure: ## configure the build in build/ (warnings as errors)
	cmake -S . -B $(BUILD) -DKALMO_WERROR=ON -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure ## build everything in build/, the tests too
	cmake --build $(BUILD) -j$(JOBS)

asan: ## build the tests with the address and undefined-behaviour sanitizers in build-asan/
	cmake -S . -B $(ASAN_BUILD) -DKALMO_WERROR=ON -DKALMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# The game plays in a working folder of its own, which gets the default key
# settings the first time.
run: configure ## build kalmo and play it in run/
	cmake --build $(BUILD) -j$(JOBS) --target kalmo default_settings
	mkdir -p $(RUN_DIR)
	ls $(RUN_DIR) | grep -qix 'kalmo.dat' || cp $(BUILD)/dist/KALMO.DAT $(RUN_DIR)/
	cd $(RUN_DIR) && ../$(BUILD)/bin/kalmo

# The viewer always ends with exit code 36; any other code is a failure.
catview: configure ## build catview and run it in run/
	cmake --build $(BUILD) -j$(JOBS) --target catview
	mkdir -p $(RUN_DIR)
	@cd $(RUN_DIR) && ../$(BUILD)/bin/catview; status=$$?; \
	    [ $$status -eq 36 ] || { echo "catview ended with exit code $$status" >&2; exit 1; }

# The unit, scenario and end-to-end tests of the main build, the same tests
# (less end-to-end) under the sanitizers, and a short fuzzing run of the
# catalogue decoders, closed by one line over all of them. The script builds
# (make build, make asan) as stages of its own, each with its log.
test: ## build and run every test; ends with "N passed, N failed"
	+@BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) tests/run_all.sh

clean: ## remove the builds (main, sanitizer, fuzzing)
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

# Installing and packaging. PREFIX and DESTDIR work as usual:
# `make install PREFIX=$HOME/.local`, `make install DESTDIR=/tmp/stage`.
PREFIX ?= /usr/local

.PHONY: install uninstall package

install: build ## install kalmo, catview, the default settings and the manual pages under PREFIX
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall: build ## remove what `make install` put under PREFIX (the same PREFIX and DESTDIR)
	@DESTDIR="$(DESTDIR)" packaging/uninstall.sh cmake $(BUILD) "$(PREFIX)"

package: build ## make the Debian package kalmo_VERSION_ARCH.deb in the build folder
	cd $(BUILD) && cpack -G DEB

# The benchmarks of tools/bench, each against its target measured on this
# machine in the same run. Timings on a shared machine are noisy, so they
# stay out of `make test`. Everything they build stays under $(BUILD); the
# browser pages' benchmark runs when `make web` has built them. The last
# line names the benchmarks that fell short and those that were skipped.
.PHONY: bench
bench: build ## run every benchmark in tools/bench; ends with one line: met, short (named), skipped
	@met=""; short=""; skipped=""; \
	run() { name=$$1; shift; echo "== $$name"; "$$@"; status=$$?; \
	    if [ $$status = 0 ]; then met="$$met $$name"; \
	    elif [ $$status = 77 ]; then skipped="$$skipped $$name"; \
	    else short="$$short $$name"; fi; }; \
	for script in idle_cpu wakeups input_latency round_cpu redraw_bytes gravity_bytes first_screen; do \
	    run $$script bash tools/bench/$$script.sh $(BUILD)/bin/kalmo; \
	done; \
	run engine_pass_bench $(BUILD)/bin/engine_pass_bench; \
	run catview_bench env JOBS=$(JOBS) bash tools/bench/catview_bench.sh $(BUILD); \
	if [ -x $(BUILD)/bin/kalmo-window-recording ]; then \
	    run window_idle bash tools/bench/window_idle.sh $(BUILD)/bin/kalmo-window-recording; \
	else skipped="$$skipped window_idle"; fi; \
	if [ -e $(WEB_BUILD)/site/kalmo.html ]; then \
	    run web_page bash tools/bench/web_page.sh $(BUILD); \
	else skipped="$$skipped web_page"; fi; \
	count() { echo $$#; }; \
	echo "bench: $$(count $$met) met, $$(count $$short) short$${short:+ (}$${short# }$${short:+)}, $$(count $$skipped) skipped$${skipped:+ (}$${skipped# }$${skipped:+)}"; \
	[ -z "$$short" ]

# The game in a window (SDL2, the console font of console-data), in the same
# working folder as `make run`.
.PHONY: window

window: configure ## build kalmo-window and play it in run/: the PC's font, colours and keys by position
	cmake --build $(BUILD) -j$(JOBS) --target kalmo-window default_settings
	mkdir -p $(RUN_DIR)
	ls $(RUN_DIR) | grep -qix 'kalmo.dat' || cp $(BUILD)/dist/KALMO.DAT $(RUN_DIR)/
	cd $(RUN_DIR) && ../$(BUILD)/bin/kalmo-window

# The browser pages (emscripten; emcc needs the acorn module of node-acorn).
WEB_BUILD ?= $(BUILD)/web
WEB_PORT  ?= 8000
export NODE_PATH := $(NODE_PATH):/usr/share/nodejs
.PHONY: web serve-web

# The pages' icons are drawn by the native make_icons: built in build/ unless
# MAKE_ICONS names one.
MAKE_ICONS ?=
web: $(if $(MAKE_ICONS),,configure) ## build the browser pages into build/web/site: kalmo.html, catview.html and all a web server needs
	$(if $(MAKE_ICONS),,cmake --build $(BUILD) -j$(JOBS) --target make_icons)
	emcmake cmake -S . -B $(WEB_BUILD) -DKALMO_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_CROSSCOMPILING_EMULATOR=$(shell command -v node) \
	    -DKALMO_MAKE_ICONS=$(or $(MAKE_ICONS),$(abspath $(BUILD))/bin/make_icons)
	cmake --build $(WEB_BUILD) -j$(JOBS) --target web_pages

serve-web: web ## serve build/web/site compressed on http://127.0.0.1:8000/ (WEB_PORT), to this machine only
	python3 tools/serve_site.py $(WEB_BUILD)/site $(WEB_PORT)
