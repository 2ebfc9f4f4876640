#!/usr/bin/env bash
# Cross-builds Tavik for 64-bit Windows with MinGW-w64 into BUILD_DIR
# (default: build-windows): the VST3 bundle, the CLAP (Tavik.clap, a DLL), the
# Standalone app Tavik.exe, tavik-render.exe, the engine benchmark and the
# project's own VST3 hosts, then checks that every binary imports only DLLs
# that Windows itself has and that the CLAP exports clap_entry alone.
# The framework's helper (juceaide) is Debian's and runs natively, as do the
# project's artwork generator and embedding tool, from the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh

build_dir="${TAVIK_WINDOWS_BUILD_DIR:-build-windows}"
libraries="$build_dir/libraries"
./tools/windows-libraries.sh "$libraries"

# The artwork generator and the embedding tool run natively: they come from
# the Linux build (TAVIK_BUILD_DIR, default build), which makes them first.
native_dir="${TAVIK_BUILD_DIR:-build}"
source tools/native-build.sh
native_build "$native_dir" tavik_artwork tavik_embed_resources

# The app's icon, from the same artwork as the Linux menu entry's.
./tools/app-icon.sh "$native_dir/resources/artwork" "$build_dir/app-icon/tavik.png" "$build_dir/app-icon/tavik.ico"

# A cross build searches only the target's folders for packages; the
# framework's CMake package is the build machine's.
juce_dir="$(dirname "$(find /usr/lib -name JUCEConfig.cmake -path '*JUCE-7.0.5*' -print -quit)")"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64-x86_64.cmake \
      -DTAVIK_WINDOWS_LIBRARIES="$(realpath "$libraries")" \
      -DJUCE_DIR="$juce_dir" \
      -DTAVIK_NATIVE_BUILD_DIR="$(realpath "$native_dir")" \
      -DTAVIK_APP_ICON="$(realpath "$build_dir/app-icon/tavik.ico")" \
      -DTAVIK_BUILD_TESTS=OFF
cmake --build "$build_dir" --parallel "${TAVIK_BUILD_JOBS:-2}"

./tools/windows-imports.sh "$build_dir"

# A CLAP host finds the plug-in by its one export.
clap="$build_dir/host/Tavik_artefacts/Release/CLAP/Tavik.clap"
headers="$(x86_64-w64-mingw32-objdump -p "$clap")"
exports="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | awk '/^[ \t]+\[/ {print $NF}')"
grep -qx $'\tDLL' <<<"$headers" || { echo "build-windows: Tavik.clap is not a DLL" >&2; exit 1; }
[ "$exports" = clap_entry ] || { echo "build-windows: Tavik.clap exports '$(echo $exports)', not clap_entry alone" >&2; exit 1; }
echo "build-windows: Tavik.clap is a DLL that exports clap_entry alone"
