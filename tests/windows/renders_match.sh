#!/usr/bin/env bash
# renders_match.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
#
# tavik-render.exe under Wine must write, byte for byte, the files that the
# Linux tavik-render writes: for the demo and for a table of inputs and
# settings covering every Bite mode, several Tavik and Range settings, bypass,
# 44.1, 48 and 96 kHz, mono and stereo, 16-, 24- and 32-bit WAV and FLAC.
# Prints the table with both files' checksums.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-session.sh"
source "$here/../support/cross_build_cases.sh"
linux_render="$(realpath "$1/tools/render/tavik-render")"
windows_render="$(realpath "$2/tools/render/tavik-render.exe")"
wine_begin "$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir linux windows

make_render_inputs

failures=0
printf '%-26s %-24s %-34s %s\n' case output "md5 (Linux)" "Windows"
for entry in "${render_cases[@]}"; do
    IFS='|' read -r name input output options <<<"$entry"
    read -r -a option_words <<<"$options"
    if [ "$input" = demo ]; then
        linux_args=(--demo "linux/$output") windows_args=(--demo "windows\\$output")
    else
        linux_args=("$input" "linux/$output") windows_args=("$input" "windows\\$output")
    fi
    "$linux_render" "${linux_args[@]}" "${option_words[@]}" > "linux/$output.log" 2>&1 \
        || { cat "linux/$output.log"; echo "FAIL: $name: the Linux render failed"; failures=$((failures + 1)); continue; }
    wine_run "$windows_render" "${windows_args[@]}" "${option_words[@]}" > "windows/$output.log" 2>&1 \
        || { cat "windows/$output.log"; echo "FAIL: $name: the Windows render failed"; failures=$((failures + 1)); continue; }
    linux_sum=$(md5sum < "linux/$output" | cut -c1-32)
    windows_sum=$(md5sum < "windows/$output" | cut -c1-32)
    if cmp -s "linux/$output" "windows/$output"; then verdict=identical; else verdict=DIFFERENT; failures=$((failures + 1)); fi
    printf '%-26s %-24s %s %s\n' "$name" "$output" "$linux_sum" "$verdict"
done

[ "$failures" -eq 0 ] && echo "renders match: every Windows render is byte-identical to the Linux one"
[ "$failures" -eq 0 ]
