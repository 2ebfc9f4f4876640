#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds everything and runs the whole test
# suite: the plain build's tests (GUI tests find or start their own virtual
# display; host tests see only the build's plug-ins), the Windows cross build
# with its checks under Wine, the aarch64 Linux cross build with its checks
# under qemu, and the sanitizer builds with the fuzz targets.
#
# The Windows codec libraries are made beside the Linux build. After it, the
# rest runs in two lanes side by side, since much of each lane's time is
# spent waiting on hosts, Wine, qemu or a fuzzer's clock while the other
# compiles:
#   lane 1: the plain suite, then the aarch64 part (which packages from the
#           plain suite's packages), then ThreadSanitizer;
#   lane 2: the Windows part, then AddressSanitizer with the fuzz targets.
# Each lane's output is printed when it ends; a line marks each phase as it
# starts. At the end, passed or not, it prints how long each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${TAVIK_BUILD_DIR:-build}"
started=$SECONDS
times="$(mktemp)"
trap 'rm -f "$times"' EXIT

# phase NAME COMMAND...: runs COMMAND and notes how long it took.
phase() {
    local name=$1 start=$SECONDS status=0
    shift
    echo "test.sh: $name, from $((SECONDS - started)) s" >&3
    "$@" || status=$?
    printf '  %-40s %5d s  (from %4d s)%s\n' "$name" $((SECONDS - start)) $((start - started)) \
        "$([ "$status" -eq 0 ] || echo "   FAILED ($status)")" >> "$times"
    return "$status"
}
report() {
    echo
    echo "test.sh: the time of each phase"
    cat "$times"
    printf '  %-40s %5d s\n' "whole test command" $((SECONDS - started))
}
exec 3>&1

lane_1() {
    phase "plain suite (ctest)" ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" &&
    phase "aarch64 build, checks under qemu" ./tools/test-linux-arm64.sh &&
    phase "ThreadSanitizer" ./tools/test-sanitizers.sh thread
}
lane_2() {
    phase "Windows build, checks under Wine" ./tools/test-windows.sh &&
    phase "AddressSanitizer, UBSan, fuzzing" ./tools/test-sanitizers.sh address
}

# The Windows part's codec libraries need nothing of the Linux build: they
# are made beside it, mostly on one core (their configure steps), and the
# Windows part then finds them made.
windows_libraries() {
    phase "Windows libraries, beside the Linux build" \
        ./tools/windows-libraries.sh "${TAVIK_WINDOWS_BUILD_DIR:-build-windows}/libraries"
}

logs="$build_dir/test-logs"
status=0
if phase "packages (tools/setup.sh)" ./tools/setup.sh; then
    mkdir -p "$logs"
    windows_libraries > "$logs/windows-libraries.log" 2>&1 &
    libraries_pid=$!
    phase "Linux build (tools/build.sh)" ./tools/build.sh || status=1
    wait "$libraries_pid" || status=1
    cat "$logs/windows-libraries.log"
else
    status=1
fi
if [ "$status" -eq 0 ]; then
    lane_1 > "$logs/lane-1.log" 2>&1 &
    lane_1_pid=$!
    lane_2 > "$logs/lane-2.log" 2>&1 &
    lane_2_pid=$!
    for lane in 1 2; do
        pid_name="lane_${lane}_pid"
        lane_status=0
        wait "${!pid_name}" || lane_status=$?
        echo "===== test.sh: lane $lane ($logs/lane-$lane.log), exit status $lane_status ====="
        cat "$logs/lane-$lane.log"
        [ "$lane_status" -eq 0 ] || status=1
    done
fi
report
[ "$status" -eq 0 ] && echo "test.sh: every phase passed" || echo "test.sh: a phase failed (above)"
exit "$status"
