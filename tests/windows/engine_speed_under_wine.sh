#!/usr/bin/env bash
# engine_speed_under_wine.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
#
# The engine benchmark built for Windows under Wine against the same
# benchmark built for Linux: Wine runs the same instructions on the same CPU,
# so the plug-in's engine should cost the same per sample frame, with its
# parameters static and automated (512-sample blocks, 48 kHz stereo). The two
# programs take turns, three times each, so that a passing load on the machine
# weighs on both, and each side's figure is its fastest repetition: on a
# shared machine the other programs only ever add to a repetition's time, so
# the fastest is the one they disturbed least. Prints both figures and their
# ratio (near 1.0 on a quiet machine); the ratio is a figure to read, not a
# verdict, since a busy machine moves it. It fails when a benchmark fails or
# gives no figure.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-session.sh"
linux_bench="$(realpath "$1/bench/tavik_bench")"
windows_bench="$(realpath "$2/bench/tavik_bench.exe")"
wine_begin "$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
options=(--benchmark_filter='^(static|automated)/512/fast$' --benchmark_out_format=json)

for turn in 1 2 3; do
    "$linux_bench" "${options[@]}" --benchmark_out="linux-$turn.json" > /dev/null
    wine_run "$windows_bench" "${options[@]}" --benchmark_out="windows-$turn.json" > /dev/null
done

# CPU ns per sample frame of a case's fastest repetition in the given result
# files (the repetitions carry the case's own name, their summaries a suffix).
ns_per_frame() {
    local case="$1"; shift
    cat "$@" | tr -d '\r' | awk -v want="\"$case/512/fast\"" '
        /"name":/ { name = $2; sub(/,$/, "", name) }
        /"cpu_time":/ && name == want { t = $2; sub(/,$/, "", t); t /= 512; if (best == "" || t < best) best = t }
        END { if (best == "") exit 1; printf "%.3f\n", best }'
}

for case in static automated; do
    linux=$(ns_per_frame "$case" linux-*.json) || { echo "FAIL: no $case figure from the Linux benchmark"; exit 1; }
    windows=$(ns_per_frame "$case" windows-*.json) || { echo "FAIL: no $case figure from the Windows benchmark"; exit 1; }
    ratio=$(awk -v w="$windows" -v l="$linux" 'BEGIN {printf "%.3f", w / l}')
    printf 'engine, %-9s Linux %8s ns/frame   Windows under Wine %8s ns/frame   ratio %s\n' "$case" "$linux" "$windows" "$ratio"
done
