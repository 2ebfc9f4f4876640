#!/usr/bin/env bash
# clap_matches.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
#
# The Windows CLAP, loaded under Wine by the project's CLAP test host built
# for Windows: it passes the host's checks, and renders byte for byte what
# the Linux CLAP renders in the same host built for Linux.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-session.sh"
source "$here/../support/cross_build_cases.sh"
source "$here/../support/cross_clap_checks.sh"
linux_host="$(realpath "$1/tests/clap/tavik_clap_host")"
linux_clap="$(realpath "$1/host/Tavik_artefacts/Release/CLAP/Tavik.clap")"
windows_host="$(realpath "$2/tests/windows/tavik_clap_host.exe")"
windows_clap="$(wine_path "$2/host/Tavik_artefacts/Release/CLAP/Tavik.clap")"
wine_begin "$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

native_name=Linux other_name=Windows
native_clap_host() { local command=$1; shift; "$linux_host" "$command" "$linux_clap" "$@"; }
other_clap_host() { local command=$1; shift; wine_run "$windows_host" "$command" "$windows_clap" "$@" | tr -d '\r'; }
cross_clap_match
