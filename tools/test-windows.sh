#!/usr/bin/env bash
# Cross-builds Tavik for Windows (tools/build-windows.sh) and proves the build
# under Wine against the Linux build (TAVIK_BUILD_DIR, default build, which
# tools/build.sh makes): byte-identical tavik-render files, the same samples
# and state from the two VST3s, the engine's speed, and the editor and its
# zoom in the Windows VST3 host and the Standalone app on a virtual display,
# compared with the Linux editor; then the zip and the installer, made twice
# and compared, and the installer under Wine (install, install over it,
# uninstall, and its first page on the virtual display). Fails with Wine's
# own message when Wine cannot start.
set -euo pipefail
cd "$(dirname "$0")/.."

linux_dir="${TAVIK_BUILD_DIR:-build}"
windows_dir="${TAVIK_WINDOWS_BUILD_DIR:-build-windows}"
checks=tests/windows

./tools/build-windows.sh
source tools/native-build.sh
native_build "$linux_dir" tavik-render Tavik_VST3 tavik_vst3_console_host tavik_vst3_window_host tavik_bench tavik_artwork \
    Tavik_CLAP tavik_clap_host

"$checks/renders_match.sh" "$linux_dir" "$windows_dir"
"$checks/vst3_matches.sh" "$linux_dir" "$windows_dir"
"$checks/clap_matches.sh" "$linux_dir" "$windows_dir"
"$checks/engine_speed_under_wine.sh" "$linux_dir" "$windows_dir"

# The editor at 100 % in the Linux VST3 host is the picture that the Windows
# VST3 and the Windows Standalone app must show.
shots="$windows_dir/screenshots"
rm -rf "$shots"
TAVIK_ZOOM_SHOTS="$shots/linux-vst3" tests/host/zoom_in_hosts.sh vst3 \
    "$linux_dir/host/Tavik_artefacts/Release" "$linux_dir/tests/host/tavik_vst3_window_host"
for host in wine-vst3 wine-standalone; do
    TAVIK_ZOOM_SHOTS="$shots/$host" TAVIK_ZOOM_COMPARE_WITH="$shots/linux-vst3/editor-reference.png" \
        tests/host/zoom_in_hosts.sh "$host" "$windows_dir"
done

# The zip and the installer, made twice and compared; the installer then
# installed, replaced and removed in a fresh Wine prefix.
"$checks/packages_are_reproducible.sh" "$linux_dir" "$windows_dir" "$windows_dir/packages"
"$checks/installer_installs_and_removes.sh" "$linux_dir" "$windows_dir" \
    "$(ls "$windows_dir"/packages/first/tavik-*-windows-x64-setup.exe)" "$shots/installer"
echo "test-windows: every check passed; screenshots in $shots"
