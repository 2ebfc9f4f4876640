#!/usr/bin/env bash
# vst3_matches.sh NATIVE_BUILD_DIR ARM64_BUILD_DIR
#
# The aarch64 VST3, loaded under qemu by the project's console host built for
# aarch64, against the x86-64 VST3 in the same host built for x86-64: the same
# input must come out as the same samples, and a state saved by either must
# restore in the other to the same parameter values. The tables are the ones
# the Windows build is held to.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/qemu.sh"
source "$here/../support/cross_build_cases.sh"
source "$here/../support/cross_vst3_checks.sh"
native_host="$(realpath "$1/tests/host/tavik_vst3_console_host")"
native_vst3="$(realpath "$1/host/Tavik_artefacts/Release/VST3/Tavik.vst3")"
arm64_host="$(realpath "$2/tests/arm64/tavik_vst3_console_host")"
arm64_vst3="$(realpath "$2/host/Tavik_artefacts/Release/VST3/Tavik.vst3")"
[ -f "$arm64_vst3/Contents/aarch64-linux/Tavik.so" ] \
    || { echo "FAIL: no module in $arm64_vst3/Contents/aarch64-linux"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

native_name=x86-64 other_name=aarch64
native_vst3_host() { "$native_host" "$native_vst3" "$@"; }
other_vst3_host() { arm64_run "$arm64_host" "$arm64_vst3" "$@"; }
cross_vst3_match
