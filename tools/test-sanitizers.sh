#!/usr/bin/env bash
# test-sanitizers.sh [address|thread]
# The instrumented part of the test suite, built with clang:
#  - address: every test under AddressSanitizer + UndefinedBehaviorSanitizer,
#    then both fuzz targets at once for a bounded time (TAVIK_FUZZ_SECONDS,
#    default 60);
#  - thread: the concurrency tests under ThreadSanitizer.
# Without an argument, both (tools/test.sh runs them in separate lanes).
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$#" -gt 0 ] || set -- address thread
jobs="${TAVIK_BUILD_JOBS:-$(nproc)}"
# Without optimisation but for the per-sample and per-pixel code and the
# framework's drawing (cmake/Sanitizers.cmake, cmake/JuceModules.cmake), which
# compiles in a third of the time, with the line tables that the sanitizers'
# reports print, and with NDEBUG as in a release build, so that the framework
# runs the code it ships.
common=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIK_BUILD_PLUGINS=OFF -DTAVIK_BUILD_BENCHMARKS=OFF
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -DNDEBUG")

for part in "$@"; do
    case "$part" in
        address)
            asan_dir="${TAVIK_ASAN_BUILD_DIR:-build-asan}"
            cmake -S . -B "$asan_dir" "${common[@]}" -DTAVIK_SANITIZE=address,undefined -DTAVIK_FUZZ=ON \
                  -DTAVIK_FUZZ_SECONDS="${TAVIK_FUZZ_SECONDS:-60}"
            cmake --build "$asan_dir" --parallel "$jobs"
            ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
                ctest --test-dir "$asan_dir" --output-on-failure --parallel "$jobs" -LE fuzz
            ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
                ctest --test-dir "$asan_dir" --output-on-failure -L fuzz --verbose --parallel "$jobs" ;;
        thread)
            tsan_dir="${TAVIK_TSAN_BUILD_DIR:-build-tsan}"
            cmake -S . -B "$tsan_dir" "${common[@]}" -DTAVIK_SANITIZE=thread
            cmake --build "$tsan_dir" --parallel "$jobs" --target tavik_concurrency_tests tavik_clap_host tavik_clap_gui_tests
            ctest --test-dir "$tsan_dir" --output-on-failure -R '^(ThreadedSession|ProcessorLifetime|tavik_clap_checks$|Timers/ClapEditor)' ;;
        *)
            echo "usage: test-sanitizers.sh [address|thread]" >&2
            exit 2 ;;
    esac
done
