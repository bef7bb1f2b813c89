# The two commands of the README: `make run` builds and starts the program, `make test` builds and runs
# every test. Both install the Debian packages they need first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 15
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test fuzz bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/velmora

# The views are linted first (qmllint against the registered types). Graphical and playback tests need an X
# display: the whole suite runs under Xvfb. Then the parsers of outside input get a short fuzzing run each.
test: build
	@tools/qmllint.sh $(BUILD_DIR)
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz

# libFuzzer with AddressSanitizer (clang); FUZZ_SECONDS per target, with its dictionary and its options
# (fuzz/<target>.options) when it has them.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_m3u fuzz_xtream fuzz_xmltv fuzz_sync
	@for t in fuzz_m3u fuzz_xtream fuzz_xmltv fuzz_sync; do \
		dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
		opts=""; [ -f fuzz/$$t.options ] && opts="$$(cat fuzz/$$t.options)"; \
		echo "$$t: $(FUZZ_SECONDS) s"; \
		$(FUZZ_DIR)/fuzz/$$t $$dict $$opts -max_total_time=$(FUZZ_SECONDS) > $(FUZZ_DIR)/$$t.log 2>&1 \
			|| { tail -n 40 $(FUZZ_DIR)/$$t.log; exit 1; }; \
		tail -n 1 $(FUZZ_DIR)/$$t.log; \
	done

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora-bench velmora-ui-bench velmora-memory-bench

clean:
	rm -rf $(BUILD_DIR)
