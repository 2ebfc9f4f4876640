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
linux_render="$(realpath "$1/tools/render/tavik-render")"
windows_render="$(realpath "$2/tools/render/tavik-render.exe")"
wine_begin "$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir linux windows

# Inputs: a low sine chord with a sweep and a little noise, loud enough to
# drive the shaper hard; the same files go to both programs.
for input in 44100:1 44100:2 48000:1 48000:2 96000:1 96000:2; do
    rate=${input%:*} channels=${input#*:}
    sox -R -n -r "$rate" -c "$channels" -b 24 "in-$rate-$channels.wav" \
        synth 1.5 sine 55 sine mix 40-400 whitenoise mix gain -n -1
done

# name | input (or "demo") | output file | options
cases=(
    "demo|demo|demo.wav|"
    "demo 16-bit|demo|demo-16.wav|--bits 16"
    "soft 44.1k mono 16|in-44100-1.wav|soft-44-mono.wav|--bite soft --tavik 10 --range 150 --bits 16"
    "soft 96k stereo 32|in-96000-2.wav|soft-96-stereo.wav|--bite soft --tavik 0 --range 100 --bits 32"
    "medium 48k mono 24|in-48000-1.wav|medium-48-mono.wav|--bite medium --tavik 50 --range 460"
    "medium 44.1k stereo FLAC|in-44100-2.wav|medium-44-stereo.flac|--bite medium --tavik 40 --range 700 --bits 16"
    "hard 96k mono 24|in-96000-1.wav|hard-96-mono.wav|--bite hard --tavik 100 --range 1000 --bits 24"
    "hard 48k stereo 32|in-48000-2.wav|hard-48-stereo.wav|--bite hard --tavik 70 --crossover 250 --output-gain -6 --bits 32"
    "bypass 48k stereo 24|in-48000-2.wav|bypass-48-stereo.wav|--bypass --tavik 80 --bite hard"
    "bypass 44.1k mono 32|in-44100-1.wav|bypass-44-mono.wav|--bypass --bits 32"
)

failures=0
printf '%-26s %-24s %-34s %s\n' case output "md5 (Linux)" "Windows"
for entry in "${cases[@]}"; do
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
