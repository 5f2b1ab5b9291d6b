# A thin layer over CMake: `make run` plays kalmo, `make test` runs every test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
RUN_DIR    ?= run

.PHONY: run catview test configure build clean

configure:
	cmake -S . -B $(BUILD) -DKALMO_WERROR=ON

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The game plays in a working folder of its own, which gets the default key
# settings the first time.
run: configure
	cmake --build $(BUILD) -j$(JOBS) --target kalmo default_settings
	mkdir -p $(RUN_DIR)
	ls $(RUN_DIR) | grep -qix 'kalmo.dat' || cp $(BUILD)/dist/KALMO.DAT $(RUN_DIR)/
	cd $(RUN_DIR) && ../$(BUILD)/bin/kalmo

catview: configure
	cmake --build $(BUILD) -j$(JOBS) --target catview
	mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && ../$(BUILD)/bin/catview

# Everything: the warnings-as-errors build with unit, scenario and end-to-end
# tests, a short fuzzing run of the catalogue decoders, and the same tests
# (less end-to-end) under the address and undefined-behaviour sanitizers.
test: build
	cd $(BUILD) && ctest -j$(JOBS) --output-on-failure
	catview/fuzz/run_fuzz.sh
	cmake -S . -B $(ASAN_BUILD) -DKALMO_WERROR=ON -DKALMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest -j$(JOBS) --output-on-failure -LE e2e

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Installing and packaging. PREFIX and DESTDIR work as usual:
# `make install PREFIX=$HOME/.local`, `make install DESTDIR=/tmp/stage`.
PREFIX ?= /usr/local

.PHONY: install package

install: build ## install kalmo, catview, the default settings and the manual pages under PREFIX
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build ## make the Debian package kalmo_VERSION_ARCH.deb in the build folder
	cd $(BUILD) && cpack -G DEB
