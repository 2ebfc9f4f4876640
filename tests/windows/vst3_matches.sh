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
linux_host="$(realpath "$1/tests/host/tavik_vst3_console_host")"
linux_vst3="$(realpath "$1/host/Tavik_artefacts/Release/VST3/Tavik.vst3")"
windows_host="$(realpath "$2/tests/windows/tavik_vst3_console_host.exe")"
# The framework's VST3 hosting on Windows opens the module inside the bundle.
windows_vst3="$(wine_path "$2/host/Tavik_artefacts/Release/VST3/Tavik.vst3/Contents/x86_64-win/Tavik.vst3")"
wine_begin "$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for entry in "${vst3_renders[@]}"; do
    IFS='|' read -r name rate channels settings <<<"$entry"
    read -r -a words <<<"$settings"
    input="in-$rate-$channels.wav"
    sox -R -n -r "$rate" -c "$channels" -b 24 "$input" synth 1.5 sine 55 sine mix 40-400 whitenoise mix gain -n -1
    "$linux_host" "$linux_vst3" render "$input" linux.wav "${words[@]}" > /dev/null \
        || { fail "$name: the Linux host did not render"; continue; }
    wine_run "$windows_host" "$windows_vst3" render "$input" windows.wav "${words[@]}" > /dev/null \
        || { fail "$name: the Windows host did not render"; continue; }
    if cmp -s linux.wav windows.wav; then
        echo "render $name ($settings): the same samples ($(md5sum < linux.wav | cut -c1-32))"
    else
        fail "render $name: the Windows VST3 renders other samples than the Linux VST3"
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
"$linux_host" "$linux_vst3" save-state linux.state "${settings[@]}" > linux-saved.txt
holds_settings linux-saved.txt || true
wine_run "$windows_host" "$windows_vst3" load-state linux.state | tr -d '\r' > windows-restored.txt
if diff linux-saved.txt windows-restored.txt; then
    echo "state saved by the Linux VST3 restores in the Windows VST3: $(awk '{printf "%s=%s ", $1, $NF}' linux-saved.txt)"
else
    fail "the Windows VST3 does not restore the Linux VST3's state"
fi

read -r -a settings <<<"${vst3_saved_settings[1]}"
wine_run "$windows_host" "$windows_vst3" save-state windows.state "${settings[@]}" | tr -d '\r' > windows-saved.txt
holds_settings windows-saved.txt || true
"$linux_host" "$linux_vst3" load-state windows.state > linux-restored.txt
if diff windows-saved.txt linux-restored.txt; then
    echo "state saved by the Windows VST3 restores in the Linux VST3: $(awk '{printf "%s=%s ", $1, $NF}' windows-saved.txt)"
else
    fail "the Linux VST3 does not restore the Windows VST3's state"
fi

[ "$failures" -eq 0 ] && echo "vst3 matches: the same samples and the same state on Linux and Windows"
[ "$failures" -eq 0 ]
