#!/usr/bin/env bash
# Cross-builds Tavik for 64-bit ARM Linux (aarch64-linux-gnu) into BUILD_DIR
# (TAVIK_ARM64_BUILD_DIR, default build-arm64): the VST3 bundle (its module in
# Contents/aarch64-linux), the LV2 bundle, the CLAP (Tavik.clap), the
# Standalone app, tavik-render and the project's console hosts, against Debian's multiarch :arm64
# libraries. The framework's helper (juceaide) is Debian's and runs natively,
# as do the project's artwork generator and embedding tool, from the native
# build (TAVIK_BUILD_DIR, default build), so that both embed the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh

build_dir="${TAVIK_ARM64_BUILD_DIR:-build-arm64}"
jobs="${TAVIK_BUILD_JOBS:-2}"

native_dir="${TAVIK_BUILD_DIR:-build}"
source tools/native-build.sh
native_build "$native_dir" tavik_artwork tavik_embed_resources

# The framework's CMake package is the build machine's: a cross build looks
# for packages in the target's folders.
juce_dir="$(dirname "$(find /usr/lib -name JUCEConfig.cmake -path '*JUCE-7.0.5*' -not -path '*aarch64*' -print -quit)")"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/Linux-aarch64.cmake \
      -DJUCE_DIR="$juce_dir" \
      -DTAVIK_NATIVE_BUILD_DIR="$(realpath "$native_dir")" \
      -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --parallel "$jobs"

# Every binary must be an aarch64 one that the emulator can start with the
# multiarch libraries alone.
artefacts="$build_dir/host/Tavik_artefacts/Release"
for binary in "$artefacts/VST3/Tavik.vst3/Contents/aarch64-linux/Tavik.so" "$artefacts/CLAP/Tavik.clap" \
              "$artefacts/Standalone/Tavik" "$build_dir/tools/render/tavik-render"; do
    readelf -h "$binary" | grep -q 'Machine: *AArch64' || { echo "build-linux-arm64: $binary is not an aarch64 binary" >&2; exit 1; }
done
# A CLAP host finds the plug-in by its one export.
exports="$(readelf --dyn-syms -W "$artefacts/CLAP/Tavik.clap" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" {print $8}')"
[ "$exports" = clap_entry ] || { echo "build-linux-arm64: Tavik.clap exports '$(echo $exports)', not clap_entry alone" >&2; exit 1; }
qemu-aarch64-static "$build_dir/tools/render/tavik-render" --help > /dev/null \
    || { echo "build-linux-arm64: tavik-render does not start under qemu-aarch64-static" >&2; exit 1; }
echo "build-linux-arm64: aarch64 build in $build_dir"
