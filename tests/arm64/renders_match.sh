#!/usr/bin/env bash
# renders_match.sh NATIVE_BUILD_DIR ARM64_BUILD_DIR
#
# The aarch64 tavik-render under qemu must write, byte for byte, the files
# that the x86-64 tavik-render writes, for the demo and for the table of
# inputs and settings that the Windows build is held to too (every Bite mode,
# several Tavik and Range settings, bypass, 44.1, 48 and 96 kHz, mono and
# stereo, 16-, 24- and 32-bit WAV and FLAC). The engine runs its NEON path
# there and its SSE path here. Prints the table with both files' checksums.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/qemu.sh"
source "$here/../support/cross_build_cases.sh"
native_render="$(realpath "$1/tools/render/tavik-render")"
arm64_render="$(realpath "$2/tools/render/tavik-render")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir x86-64 aarch64
make_render_inputs

failures=0
printf '%-26s %-24s %-34s %-34s %s\n' case output "md5 (x86-64)" "md5 (aarch64)" verdict
for entry in "${render_cases[@]}"; do
    IFS='|' read -r name input output options <<<"$entry"
    read -r -a option_words <<<"$options"
    sources=("$input")
    [ "$input" = demo ] && sources=(--demo)
    "$native_render" "${sources[@]}" "x86-64/$output" "${option_words[@]}" > "x86-64/$output.log" 2>&1 \
        || { cat "x86-64/$output.log"; echo "FAIL: $name: the x86-64 render failed"; failures=$((failures + 1)); continue; }
    arm64_run "$arm64_render" "${sources[@]}" "aarch64/$output" "${option_words[@]}" > "aarch64/$output.log" 2>&1 \
        || { cat "aarch64/$output.log"; echo "FAIL: $name: the aarch64 render failed"; failures=$((failures + 1)); continue; }
    native_sum=$(md5sum < "x86-64/$output" | cut -c1-32)
    arm64_sum=$(md5sum < "aarch64/$output" | cut -c1-32)
    if cmp -s "x86-64/$output" "aarch64/$output"; then verdict=identical; else verdict=DIFFERENT; failures=$((failures + 1)); fi
    printf '%-26s %-24s %s %s %s\n' "$name" "$output" "$native_sum" "$arm64_sum" "$verdict"
done

[ "$failures" -eq 0 ] && echo "renders match: every aarch64 render is byte-identical to the x86-64 one"
[ "$failures" -eq 0 ]
