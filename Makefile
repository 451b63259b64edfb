# Entry points for a fresh Debian 12 machine (run as root):
#   make demo     Release build, bundle installed into ~/.vst3, host report, demo renders in out/
#   make test     every test configuration CI needs, the Windows stage under Wine among them
#   make windows  the 64-bit Windows bundle in out/windows, cross-built with mingw-w64
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PACKAGES := juce-modules-source pkg-config cmake ninja-build g++ clang-14 libclang-rt-14-dev \
            libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core libopusfile-dev libmpg123-dev \
            sox lame opus-tools python3-numpy python3-pil openbox xdotool \
            g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev \
            libz-mingw-w64-dev googletest dpkg-dev xz-utils bzip2 wine64 wine \
            gstreamer1.0-plugins-base gstreamer1.0-plugins-ugly gstreamer1.0-libav
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
ifneq ($(shell command -v ccache 2>/dev/null),)
CMAKE_COMMON += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif
# The configurations make test builds treat our own code's warnings as errors.
WERROR := -DDREVANE_WARNINGS_AS_ERRORS=ON
CTEST := ctest --output-on-failure -j $(JOBS) --timeout 600
# The sanitizer and fuzz configurations keep line tables only: their reports still name every
# function, file and line, and the compiler writes far less.
LINES_ONLY := -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1

# Windows, cross-built: the codecs from Debian's sources into one prefix that both Windows
# configurations link; the tests in an optimised configuration that keeps JUCE's assertions
# logged (RelWithDebInfo without the debug information, which only slows the cross-link), the
# product in Release.
WINDOWS := build/windows
WINDOWS_PREFIX := $(WINDOWS)/third-party
JUCE_CONFIG_DIR = $(patsubst %/,%,$(dir $(shell dpkg -L juce-modules-source 2>/dev/null | grep '/JUCEConfig.cmake$$')))
CMAKE_WINDOWS = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DJUCE_DIR=$(JUCE_CONFIG_DIR) \
                -DDREVANE_WINDOWS_PREFIX=$(CURDIR)/$(WINDOWS_PREFIX) -DDREVANE_BUILD_BENCH=OFF

.PHONY: demo test deps build-debug build-asan build-tsan build-release build-fuzz test-debug test-asan test-tsan test-fuzz \
        build-windows-test test-windows windows bench-windows clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  tools/apt-get.sh update -qq && DEBIAN_FRONTEND=noninteractive tools/apt-get.sh install -y -qq --no-install-recommends $$missing; \
	fi

build/debug/build.ninja:
	cmake -S . -B build/debug $(CMAKE_COMMON) $(WERROR) -DCMAKE_BUILD_TYPE=Debug

build/asan/build.ninja:
	cmake -S . -B build/asan $(CMAKE_COMMON) $(WERROR) -DCMAKE_BUILD_TYPE=Debug $(LINES_ONLY) \
	  -DDREVANE_SANITIZE=address,undefined -DDREVANE_BUILD_PLUGIN=OFF -DDREVANE_BUILD_BENCH=OFF

build/tsan/build.ninja:
	cmake -S . -B build/tsan $(CMAKE_COMMON) $(WERROR) -DCMAKE_BUILD_TYPE=Debug $(LINES_ONLY) \
	  -DDREVANE_SANITIZE=thread -DDREVANE_BUILD_PLUGIN=OFF -DDREVANE_BUILD_BENCH=OFF

build/fuzz/build.ninja:
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz $(CMAKE_COMMON) $(WERROR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
	  -DDREVANE_SANITIZE=fuzzer-no-link,address,undefined -DDREVANE_BUILD_PLUGIN=OFF -DDREVANE_UNITY_BUILD=OFF \
	  -DDREVANE_BUILD_TESTS=OFF -DDREVANE_BUILD_BENCH=OFF -DDREVANE_BUILD_FUZZ=ON

build/release/build.ninja:
	cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release

build-debug: deps build/debug/build.ninja
	cmake --build build/debug -j $(JOBS)

build-asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

build-tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target test_processor test_editor

build-fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS)

build-release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

$(WINDOWS_PREFIX)/versions.txt:
	tools/windows/third-party.sh $(WINDOWS_PREFIX) $(JOBS)

$(WINDOWS)/test/build.ninja: | $(WINDOWS_PREFIX)/versions.txt
	cmake -S . -B $(WINDOWS)/test $(CMAKE_COMMON) $(CMAKE_WINDOWS) $(WERROR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2

$(WINDOWS)/release/build.ninja: | $(WINDOWS_PREFIX)/versions.txt
	cmake -S . -B $(WINDOWS)/release $(CMAKE_COMMON) $(CMAKE_WINDOWS) -DCMAKE_BUILD_TYPE=Release -DDREVANE_BUILD_TESTS=OFF

build-windows-test: deps $(WINDOWS)/test/build.ninja
	cmake --build $(WINDOWS)/test -j $(JOBS)

test-debug: build-debug
	cd build/debug && xvfb-run -a -s "-screen 0 2560x1600x24" $(CTEST)

test-asan: build-asan
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  xvfb-run -a -s "-screen 0 2560x1600x24" $(CTEST)

# ThreadSanitizer over the processor tests, the layer where threads meet, in $(JOBS) shards side
# by side, then over the editor's thread tests: the editor refreshing and painting while host
# threads change programs and restore states and an audio thread plays, and the displays
# reading what a running audio thread publishes. They paint offscreen only, so no X server is
# needed.
TSAN_EDITOR_TESTS := EditorThreads.*:DisplaysWhileAudioRuns.*
test-tsan: build-tsan
	@set -e; cd build/tsan; pids=(); \
	for i in $$(seq 0 $$(($(JOBS) - 1))); do \
	  GTEST_TOTAL_SHARDS=$(JOBS) GTEST_SHARD_INDEX=$$i \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	    ./tests/test_processor --gtest_brief=1 > tsan-shard-$$i.log 2>&1 & pids+=($$!); \
	done; status=0; \
	for i in $${!pids[@]}; do wait $${pids[$$i]} || { status=1; cat tsan-shard-$$i.log; }; done; \
	[ $$status -eq 0 ] && echo "ThreadSanitizer: processor tests clean in $(JOBS) shards"; \
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ./tests/test_editor --gtest_brief=1 --gtest_filter='$(TSAN_EDITOR_TESTS)' > tsan-editor.log 2>&1 \
	  || { status=1; cat tsan-editor.log; }; \
	[ $$status -eq 0 ] && echo "ThreadSanitizer: editor thread tests clean"; exit $$status

# Each fuzz target runs for a minute from its committed seeds (new finds go to build/fuzz/corpus);
# a crash, a hang of one input, a leak or running out of memory fails the run. The mutations
# follow a fixed seed, so a run repeats what an earlier one tried, a slower machine trying less
# of the same; a campaign of its own picks other seeds (FUZZ_SEED=0: a new one each run).
FUZZ_TIME ?= 60
FUZZ_SEED ?= 1
test-fuzz: build-fuzz
	@set -e; for t in build/fuzz/tests/fuzz/fuzz-*; do \
	  [ -x "$$t" ] || continue; name=$$(basename "$$t"); \
	  corpus=build/fuzz/corpus/$$name; mkdir -p "$$corpus" build/fuzz/artifacts; \
	  echo "Fuzzing $$name for $(FUZZ_TIME) s"; \
	  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    "$$t" -seed=$(FUZZ_SEED) -max_total_time=$(FUZZ_TIME) -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/artifacts/$$name- "$$corpus" tests/fuzz/corpus/$${name#fuzz-}; \
	done

# The Windows bundle, host program and processor and editor tests run under Wine, in one X
# session, and the Windows bundle compared with the Linux one (build/debug) through both host
# programs.
test-windows: build-windows-test build-debug
	xvfb-run -a -s "-screen 0 2560x1600x24" tools/windows/wine-stage.sh $(WINDOWS)/test build/debug

test: test-debug test-asan test-tsan test-fuzz test-windows

# The Windows product: the Release bundle and a zip of it in out/windows.
windows: deps $(WINDOWS)/release/build.ninja
	cmake --build $(WINDOWS)/release -j $(JOBS) --target Drevane_VST3 drevane-host
	@set -e; bundle="$$(cat $(WINDOWS)/release/bundle-path)"; name="$$(basename "$$bundle" .vst3)"; \
	rm -rf "out/windows/$$name.vst3" "out/windows/$$name.zip"; \
	mkdir -p out/windows; \
	cp -r "$$bundle" out/windows/; \
	cd out/windows && cmake -E tar cf "$$name.zip" --format=zip "$$name.vst3"; \
	echo "Built out/windows/$$name.vst3 and out/windows/$$name.zip"

# Render cost per stereo frame of the Windows bundle under Wine beside the Linux bundle, both
# Release, in one run.
bench-windows: build-release windows
	xvfb-run -a -s "-screen 0 1280x1024x24" tools/windows/bench.sh build/release $(WINDOWS)/release

demo: build-release
	bash tools/demo.sh build/release

clean:
	rm -rf build out
