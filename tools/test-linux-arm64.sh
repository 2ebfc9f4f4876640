#!/usr/bin/env bash
# Cross-builds Tavik for 64-bit ARM Linux (tools/build-linux-arm64.sh) and
# proves the build under qemu against the native x86-64 build
# (TAVIK_BUILD_DIR, default build, which tools/build.sh makes):
# byte-identical tavik-render files, the same samples and state from the two
# VST3s, the same samples from the two LV2 bundles, the arm64 release
# packages, and the Standalone app's window on a virtual display, compared
# with the x86-64 app's. Prints the time each part took.
set -euo pipefail
cd "$(dirname "$0")/.."

native_dir="${TAVIK_BUILD_DIR:-build}"
arm64_dir="${TAVIK_ARM64_BUILD_DIR:-build-arm64}"
checks=tests/arm64
started=$SECONDS
mark() { echo "test-linux-arm64: $1 after $((SECONDS - started)) s"; }

./tools/build-linux-arm64.sh
# --- LV2: the native LV2 target, and the LV2 console host. ---
native_lv2_targets=(Tavik_LV2 tavik_lv2_console_host)
# -------------------------------------------------------------
source tools/native-build.sh
native_build "$native_dir" tavik-render Tavik_VST3 Tavik_Standalone tavik_vst3_console_host "${native_lv2_targets[@]}" \
    Tavik_CLAP tavik_clap_host
mark "builds"

# Both builds embed the same artwork and font bytes.
diff -r "$native_dir/resources/generated" "$arm64_dir/resources/generated" > /dev/null \
    || { echo "FAIL: the aarch64 build embeds other resources than the x86-64 build"; exit 1; }
echo "test-linux-arm64: the embedded resources are the same bytes ($(cat "$arm64_dir"/resources/generated/* | md5sum | cut -c1-32))"

"$checks/renders_match.sh" "$native_dir" "$arm64_dir"
mark "tavik-render"
"$checks/vst3_matches.sh" "$native_dir" "$arm64_dir"
mark "VST3"
"$checks/lv2_matches.sh" "$native_dir" "$arm64_dir"
mark "LV2"
"$checks/clap_matches.sh" "$native_dir" "$arm64_dir"
mark "CLAP"

# The aarch64 release packages, checked against the amd64 ones (their lists
# of files): those that the native build's package tests made, where they
# are (tools/test.sh runs those tests first), else made here too.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$arm64_dir/CMakeCache.txt")"
dist="$arm64_dir/packages"
amd64_dist="$native_dir/tests/packaging/packages/first"
rm -rf "$dist"
mkdir -p "$dist"
if [ -f "$amd64_dist/tavik_${version}_amd64.deb" ] && [ -f "$amd64_dist/tavik-$version-linux-x86_64.tar.gz" ]; then
    cp "$amd64_dist/tavik_${version}_amd64.deb" "$amd64_dist/tavik-$version-linux-x86_64.tar.gz" "$dist/"
    TAVIK_PACKAGE_ARCH=arm64 TAVIK_ARM64_BUILD_DIR="$arm64_dir" TAVIK_DIST_DIR="$dist" ./tools/package.sh
else
    TAVIK_BUILD_DIR="$native_dir" TAVIK_ARM64_BUILD_DIR="$arm64_dir" TAVIK_DIST_DIR="$dist" \
        TAVIK_WINDOWS_BUILD_DIR="$arm64_dir/no-windows-build" ./tools/package.sh
fi
"$checks/packages_match.sh" "$dist" "$version" "$native_dir"
mark "packages"

# The x86-64 Standalone app's editor at 100 % is the picture the aarch64 app
# must show; both are kept.
shots="$arm64_dir/screenshots"
rm -rf "$shots"
TAVIK_ZOOM_SHOTS="$shots/x86-64-standalone" tests/host/zoom_in_hosts.sh standalone \
    "$native_dir/host/Tavik_artefacts/Release"
TAVIK_ZOOM_SHOTS="$shots/aarch64-standalone" \
TAVIK_ZOOM_COMPARE_WITH="$shots/x86-64-standalone/editor-reference.png" \
    tests/host/zoom_in_hosts.sh qemu-standalone "$arm64_dir/host/Tavik_artefacts/Release"
mark "Standalone window"
echo "test-linux-arm64: every check passed; screenshots in $shots"
