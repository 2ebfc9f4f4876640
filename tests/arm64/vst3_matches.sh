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
native_host="$(realpath "$1/tests/host/tavik_vst3_console_host")"
native_vst3="$(realpath "$1/host/Tavik_artefacts/Release/VST3/Tavik.vst3")"
arm64_host="$(realpath "$2/tests/arm64/tavik_vst3_console_host")"
arm64_vst3="$(realpath "$2/host/Tavik_artefacts/Release/VST3/Tavik.vst3")"
[ -f "$arm64_vst3/Contents/aarch64-linux/Tavik.so" ] \
    || { echo "FAIL: no module in $arm64_vst3/Contents/aarch64-linux"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
make_render_inputs

for entry in "${vst3_renders[@]}"; do
    IFS='|' read -r name rate channels settings <<<"$entry"
    read -r -a words <<<"$settings"
    input="in-$rate-$channels.wav"
    "$native_host" "$native_vst3" render "$input" x86-64.wav "${words[@]}" > /dev/null \
        || { fail "$name: the x86-64 host did not render"; continue; }
    arm64_run "$arm64_host" "$arm64_vst3" render "$input" aarch64.wav "${words[@]}" > /dev/null \
        || { fail "$name: the aarch64 host did not render"; continue; }
    if cmp -s x86-64.wav aarch64.wav; then
        echo "render $name ($settings): the same samples ($(md5sum < x86-64.wav | cut -c1-32))"
    else
        fail "render $name: the aarch64 VST3 renders other samples than the x86-64 VST3"
    fi
done

# A saved list must hold the settings asked for, so that a host that set
# nothing cannot pass as restoring defaults over defaults.
holds_settings() {
    local setting
    for setting in "${settings[@]}"; do
        awk -v i="${setting%=*}" -v v="${setting#*=}" '$1 == i {d = $NF - v; found = (d < 1e-6 && d > -1e-6)} END {exit !found}' "$1" \
            || { fail "$1 does not hold $setting"; return 1; }
    done
}

# Each side prints every parameter as "INDEX NAME VALUE" after saving and
# after restoring; the restored list must be the saved one.
read -r -a settings <<<"${vst3_saved_settings[0]}"
"$native_host" "$native_vst3" save-state x86-64.state "${settings[@]}" > x86-64-saved.txt
holds_settings x86-64-saved.txt || true
arm64_run "$arm64_host" "$arm64_vst3" load-state x86-64.state > aarch64-restored.txt
if diff x86-64-saved.txt aarch64-restored.txt; then
    echo "state saved by the x86-64 VST3 restores in the aarch64 VST3: $(awk '{printf "%s=%s ", $1, $NF}' x86-64-saved.txt)"
else
    fail "the aarch64 VST3 does not restore the x86-64 VST3's state"
fi

read -r -a settings <<<"${vst3_saved_settings[1]}"
arm64_run "$arm64_host" "$arm64_vst3" save-state aarch64.state "${settings[@]}" > aarch64-saved.txt
holds_settings aarch64-saved.txt || true
"$native_host" "$native_vst3" load-state aarch64.state > x86-64-restored.txt
if diff aarch64-saved.txt x86-64-restored.txt; then
    echo "state saved by the aarch64 VST3 restores in the x86-64 VST3: $(awk '{printf "%s=%s ", $1, $NF}' aarch64-saved.txt)"
else
    fail "the x86-64 VST3 does not restore the aarch64 VST3's state"
fi

[ "$failures" -eq 0 ] && echo "vst3 matches: the same samples and the same state on x86-64 and aarch64"
[ "$failures" -eq 0 ]
