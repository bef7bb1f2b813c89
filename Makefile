# The two commands of the README: `make run` builds and starts the program, `make test` builds and runs
# every test. Both install the Debian packages they need first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 15
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run package test fuzz fuzz-configure sanitized bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/velmora

# The release archive the Linux updater installs: $(BUILD_DIR)/velmora-<version>-linux-x64.tar.gz.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target package-linux

# The views are linted first (qmllint against the registered types). Graphical and playback tests need an X
# display: the whole suite runs under Xvfb. Then the parsers of outside input get a short fuzzing run each, and
# the video outputs a stress run under AddressSanitizer.
test: build
	@tools/qmllint.sh $(BUILD_DIR)
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz
	@$(MAKE) --no-print-directory sanitized

# libFuzzer with AddressSanitizer (clang); FUZZ_SECONDS per target, with its dictionary and its options
# (fuzz/<target>.options) when it has them.
fuzz-configure: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null

fuzz: fuzz-configure
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_m3u fuzz_xtream fuzz_xmltv fuzz_sync fuzz_update_archive
	@for t in fuzz_m3u fuzz_xtream fuzz_xmltv fuzz_sync fuzz_update_archive; do \
		dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
		opts=""; [ -f fuzz/$$t.options ] && opts="$$(cat fuzz/$$t.options)"; \
		echo "$$t: $(FUZZ_SECONDS) s"; \
		$(FUZZ_DIR)/fuzz/$$t $$dict $$opts -max_total_time=$(FUZZ_SECONDS) > $(FUZZ_DIR)/$$t.log 2>&1 \
			|| { tail -n 40 $(FUZZ_DIR)/$$t.log; exit 1; }; \
		tail -n 1 $(FUZZ_DIR)/$$t.log; \
	done

# The same instrumented build runs a stress of the video outputs over real libmpv engines (threads, render
# contexts), where a use after free shows where it happens; its own watchdog ends a hang, the test library's
# limit per function is only raised for a slow machine. Leaks are the memory bench's business.
sanitized: fuzz-configure
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target video_outputs_stress
	ASAN_OPTIONS=detect_leaks=0 QTEST_FUNCTION_TIMEOUT=1500000 xvfb-run -a -s "-screen 0 1920x1080x24" \
		$(FUZZ_DIR)/tests/sanitized/video_outputs_stress

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora-bench velmora-ui-bench velmora-memory-bench

clean:
	rm -rf $(BUILD_DIR)
