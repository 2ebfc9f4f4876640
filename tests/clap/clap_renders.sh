#!/usr/bin/env bash
# The CLAP in the project's test host renders what tavik-render renders,
# sample for sample, at non-default settings: stereo and mono, in place and
# from separate buffers, in blocks from 1 to 4096 frames, odd sizes too.
#
# Usage: clap_renders.sh TEST_HOST CLAP_FILE TAVIK_RENDER
set -euo pipefail
host=$1
clap=$2
render=$3
command -v sox >/dev/null || { echo "FAIL: sox is not installed (tools/setup.sh installs it)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
cd "$work"

# Two seconds of a bass line's range, in 32-bit float: 55 Hz and a sweep on
# the left, 82.4 Hz and a little 1.1 kHz on the right.
sox -n -r 48000 -b 32 -e floating-point left.wav synth 2 sine 55 sine 40-400 remix 1v0.6,2v0.3 gain -3
sox -n -r 48000 -b 32 -e floating-point right.wav synth 2 sine 82.4 sine 1100 remix 1v0.8,2v0.2 gain -6
sox -M left.wav right.wav stereo.wav
sox -n -r 44100 -b 32 -e floating-point mono.wav synth 2 sine 49 sine 60-600 remix 1v0.7,2v0.3 gain -2
# The samples of a 32-bit float WAV file as it stores them.
source "$here/../support/float_samples.sh"
samples() { float_samples "$1"; }
samples stereo.wav > stereo.f32
samples mono.wav > mono.f32

# name | input | plug-in | rate | tavik-render's options | the host's values by parameter index
settings=(
    "hard|stereo|com.orvalmere.tavik|48000|--tavik 70 --bite hard --range 325|0=0.7 1=0.6667 2=0.25"
    "soft, -6 dB|mono|com.orvalmere.tavik.mono|44100|--tavik 50 --bite soft --range 550 --output-gain -6.0206|0=0.5 1=0 2=0.5 3=0.5"
    "bypassed|stereo|com.orvalmere.tavik|48000|--bypass --tavik 80|0=0.8 4=1"
)
# blocks | buffers
layouts=("1|in-place" "4096|separate" "7,64,333|in-place" "511|separate" "4096,1,2|in-place")

failures=0
for setting in "${settings[@]}"; do
    IFS='|' read -r name input id rate options values <<< "$setting"
    # shellcheck disable=SC2086
    "$render" "$input.wav" expected.wav $options --bits 32 > /dev/null
    samples expected.wav > expected.f32
    for layout in "${layouts[@]}"; do
        IFS='|' read -r blocks buffers <<< "$layout"
        # shellcheck disable=SC2086
        "$host" render "$clap" "$id" "$rate" "$blocks" "$buffers" "$input.f32" out.f32 $values
        if cmp -s expected.f32 out.f32; then
            echo "$name, blocks of $blocks, $buffers: $(( $(stat -c %s out.f32) / 4 )) samples, tavik-render's"
        else
            echo "FAIL: $name, blocks of $blocks, $buffers: the CLAP's output differs from tavik-render's"
            cmp expected.f32 out.f32 | head -1 || true
            failures=$((failures + 1))
        fi
    done
done
# The settings matter: the default sound is another one.
"$render" stereo.wav default.wav --bits 32 > /dev/null
"$render" stereo.wav expected.wav --tavik 70 --bite hard --range 325 --bits 32 > /dev/null
! cmp -s <(samples default.wav) <(samples expected.wav) || { echo "FAIL: the settings do not change the sound"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "the CLAP renders what tavik-render renders"
