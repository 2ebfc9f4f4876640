#!/usr/bin/env bash
# lv2_matches.sh NATIVE_BUILD_DIR ARM64_BUILD_DIR
#
# The aarch64 LV2 bundle, instantiated and run under qemu by the project's
# console LV2 host built for aarch64, against the x86-64 bundle in the same
# host built for x86-64: with parameters set by name to values other than
# their defaults, the same input must come out as the same samples, and the
# bundles' descriptions (.ttl) must be the same text.
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/qemu.sh"

# --- LV2: where each build puts its bundles, and the plug-ins they hold ---
# --- (URI|channels in and out). -------------------------------------------
lv2_folder="host/Tavik_artefacts/Release/LV2"
lv2_plugins=("https://orvalmere.com/plugins/tavik|2" "https://orvalmere.com/plugins/tavik#mono|1")
# ---------------------------------------------------------------------------

native_host="$(realpath "$1/tests/host/tavik_lv2_console_host")"
native_lv2="$(realpath "$1/$lv2_folder")"
arm64_host="$(realpath "$2/tests/arm64/tavik_lv2_console_host")"
arm64_lv2="$(realpath "$2/$lv2_folder")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The same bundle for both: the same files, the same descriptions. Only the
# binaries differ.
native_files="$(cd "$native_lv2" && find . -type f | sort)"
arm64_files="$(cd "$arm64_lv2" && find . -type f | sort)"
[ "$native_files" = "$arm64_files" ] || fail "the bundles hold other files: $(tr '\n' ' ' <<<"$native_files") against $(tr '\n' ' ' <<<"$arm64_files")"
while read -r ttl; do
    cmp -s "$native_lv2/$ttl" "$arm64_lv2/$ttl" || fail "the aarch64 bundle's $ttl differs from the x86-64 one's"
done < <(grep '\.ttl$' <<<"$native_files")

# Each setting must be what the host reports afterwards (it prints
# "INDEX NAME VALUE"), so that a host that set nothing cannot pass.
holds_settings() {
    local setting
    for setting in "${settings[@]}"; do
        awk -v name="${setting%=*}" -v v="${setting##*=}" \
            '{ value = $NF; $1 = ""; $NF = ""; gsub(/^ +| +$/, ""); if ($0 == name) { d = value - v; found = (d < 1e-5 && d > -1e-5) } }
             END { exit !found }' "$1" \
            || { fail "$1 does not hold $setting"; return 1; }
    done
}

for channels in 1 2; do
    sox -R -n -r 48000 -c "$channels" -b 24 "in-$channels.wav" synth 1 sine 55 sine mix 40-400 whitenoise mix gain -n -1
done
# name | parameter settings (NAME=normalised value)
renders=(
    "hard, -6 dB|Tavik=0.8|Bite=1|Range Hz=0.25|Output Gain=0.5"
    "soft, half bypassed|Tavik=0.55|Bite=0|Range Hz=0.9|Bypass=0.5"
)
for plugin in "${lv2_plugins[@]}"; do
    uri="${plugin%|*}" input="in-${plugin##*|}.wav"
    for entry in "${renders[@]}"; do
        IFS='|' read -r -a fields <<<"$entry"
        name="${fields[0]}" settings=("${fields[@]:1}")
        "$native_host" "$native_lv2" "$uri" render "$input" x86-64.wav "${settings[@]}" > x86-64.txt \
            || { fail "$uri, $name: the x86-64 host did not render"; continue; }
        arm64_run "$arm64_host" "$arm64_lv2" "$uri" render "$input" aarch64.wav "${settings[@]}" > aarch64.txt \
            || { fail "$uri, $name: the aarch64 host did not render"; continue; }
        holds_settings x86-64.txt || true
        holds_settings aarch64.txt || true
        # A plug-in that passed its input through would match itself too.
        change=$(sox -m -v 1 x86-64.wav -v -1 "$input" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
        awk -v c="$change" 'BEGIN {exit !(c != "" && c > 0.001)}' \
            || fail "$uri, $name: the output is the input (RMS of the difference ${change:-unknown})"
        if cmp -s x86-64.wav aarch64.wav; then
            echo "render $uri, $name ($(IFS=,; echo "${settings[*]}")): the same samples ($(md5sum < x86-64.wav | cut -c1-32))"
        else
            fail "render $uri, $name: the aarch64 LV2 renders other samples than the x86-64 LV2"
        fi
    done
done

[ "$failures" -eq 0 ] && echo "lv2 matches: the same bundle and the same samples on x86-64 and aarch64"
[ "$failures" -eq 0 ]
