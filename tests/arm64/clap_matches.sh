#!/usr/bin/env bash
# clap_matches.sh NATIVE_BUILD_DIR ARM64_BUILD_DIR
#
# The aarch64 CLAP, loaded under qemu by the project's CLAP test host built
# for aarch64: it passes the host's checks, and renders byte for byte what
# the x86-64 CLAP renders in the same host built for x86-64.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/qemu.sh"
source "$here/../support/cross_build_cases.sh"
source "$here/../support/cross_clap_checks.sh"
native_host="$(realpath "$1/tests/clap/tavik_clap_host")"
native_clap="$(realpath "$1/host/Tavik_artefacts/Release/CLAP/Tavik.clap")"
arm64_host="$(realpath "$2/tests/arm64/tavik_clap_host")"
arm64_clap="$(realpath "$2/host/Tavik_artefacts/Release/CLAP/Tavik.clap")"
readelf -h "$arm64_clap" | grep -q 'Machine: *AArch64' || { echo "FAIL: $arm64_clap is not an aarch64 binary"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

native_name=x86-64 other_name=aarch64
native_clap_host() { local command=$1; shift; "$native_host" "$command" "$native_clap" "$@"; }
other_clap_host() { local command=$1; shift; arm64_run "$arm64_host" "$command" "$arm64_clap" "$@"; }
cross_clap_match
