# The two commands of the README are `./make.sh run` and `./make.sh test`: the script installs the Debian packages
# (make among them), then runs these targets. `make run` builds the program and its libraries only, `make test`
# everything (tests, benches, the sync server).
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 15
JOBS ?= $(shell nproc)

.PHONY: all deps configure build program run package test fuzz fuzz-configure sanitized bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora

run: program
	$(BUILD_DIR)/velmora

# The release archive the Linux updater installs: $(BUILD_DIR)/velmora-<version>-linux-x64.tar.gz.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target package-linux

# The views are linted first (qmllint against the registered types), and src/ is checked for files that include
# each other and files grown past 1,000 lines (tools/check_rooms.py). Graphical and playback tests need an X
# display: the whole suite runs under Xvfb. Then the parsers of outside input get a short fuzzing run each, and
# the video outputs a stress run under AddressSanitizer.
test: build
	@tools/qmllint.sh $(BUILD_DIR)
	@tools/check_rooms.py
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz
	@$(MAKE) --no-print-directory sanitized

# libFuzzer with AddressSanitizer (clang); FUZZ_SECONDS per target, with its dictionary and its options
# (fuzz/<target>.options) when it has them. The instrumented build is optimised as AddressSanitizer advises and
# keeps only line tables, which is all its reports print.
fuzz-configure: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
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
