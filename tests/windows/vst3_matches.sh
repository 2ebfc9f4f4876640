#!/usr/bin/env bash
# vst3_matches.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
#
# The Windows VST3, loaded under Wine by the project's console host built for
# Windows, against the Linux VST3 in the same host built for Linux: the same
# input must come out as the same samples, and a state saved by either must
# restore in the other to the same parameter values.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-session.sh"
source "$here/../support/cross_build_cases.sh"
source "$here/../support/cross_vst3_checks.sh"
linux_host="$(realpath "$1/tests/host/tavik_vst3_console_host")"
linux_vst3="$(realpath "$1/host/Tavik_artefacts/Release/VST3/Tavik.vst3")"
windows_host="$(realpath "$2/tests/windows/tavik_vst3_console_host.exe")"
# The framework's VST3 hosting on Windows opens the module inside the bundle.
windows_vst3="$(wine_path "$2/host/Tavik_artefacts/Release/VST3/Tavik.vst3/Contents/x86_64-win/Tavik.vst3")"
wine_begin "$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

native_name=Linux other_name=Windows
native_vst3_host() { "$linux_host" "$linux_vst3" "$@"; }
other_vst3_host() { wine_run "$windows_host" "$windows_vst3" "$@" | tr -d '\r'; }
cross_vst3_match
