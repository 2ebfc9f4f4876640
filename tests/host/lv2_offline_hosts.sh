#!/usr/bin/env bash
# The LV2 in three offline hosts Tavik's developers did not write: lv2apply
# (lilv), lv2file and ecasound each render a stereo file with non-default
# settings, given as control-port values, and each output must equal
# tavik-render's at the same settings, sample for sample.
#
# Usage: lv2_offline_hosts.sh LV2_FOLDER LV2_URI TAVIK_RENDER
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"

lv2_folder=$1
uri=$2
render=$3

for tool in lv2apply lv2file ecasound sox; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/setup.sh installs it)"; exit 1; }
done

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work LV2_PATH=$lv2_folder
cd "$work"

# Two seconds of a bass line's range in 32-bit float: 55 Hz on the left,
# 82.4 Hz and a little 1.1 kHz on the right, with a step in level half way.
sox -n -r 48000 -b 32 -e floating-point left.wav synth 2 sine 55 gain -9 fade 0 2 0.5
sox -n -r 48000 -b 32 -e floating-point right.wav synth 2 sine 82.4 sine 1100 remix 1v0.8,2v0.2 gain -6
sox -M left.wav right.wav input.wav

# Tavik 70 (0.7), Bite hard, Range Hz 325 (0.25), Output Gain and Bypass as
# by default; the same settings as control-port values.
"$render" input.wav expected.wav --tavik 70 --bite hard --range 325 --bits 32 >/dev/null

lv2apply -i input.wav -o lv2apply.wav -c tavik 0.7 -c bite 0.6667 -c range_hz 0.25 "$uri"
lv2file -i input.wav -o lv2file.wav -p tavik:0.7 -p bite:0.6667 -p range_hz:0.25 --ignore-clipping "$uri" >/dev/null
# ecasound limits the float samples it writes to full scale, which these
# settings go beyond on this input: it plays the input 6 dB down, so that its
# output stays below full scale, against tavik-render's of the same.
sox input.wav quieter.wav gain -6
ecasound -q -f:f32_le,2,48000 -i quieter.wav -o ecasound.wav -elv2:"$uri",0.7,0.6667,0.25,1.0,0.0 >/dev/null
"$render" quieter.wav expected-ecasound.wav --tavik 70 --bite hard --range 325 --bits 32 >/dev/null
peak=$(sox -V1 expected-ecasound.wav -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
awk -v p="$peak" 'BEGIN { exit !(p < 0.99) }' \
    || { echo "FAIL: the quieter input still drives the output to full scale ($peak)"; exit 1; }

# The samples as the files store them: sox would round them to 25 bits.
source "$here/../support/float_samples.sh"
samples() { float_samples "$1"; }

failures=0
samples expected.wav > expected.f32
samples expected-ecasound.wav > expected-ecasound.f32
for host in lv2apply lv2file ecasound; do
    [ -s "$host.wav" ] || { echo "FAIL: $host wrote no output"; failures=$((failures + 1)); continue; }
    samples "$host.wav" > "$host.f32"
    reference=expected.f32
    [ "$host" != ecasound ] || reference=expected-ecasound.f32
    if cmp -s "$reference" "$host.f32"; then
        echo "$host: $(( $(stat -c %s "$host.f32") / 8 )) frames, sample for sample tavik-render's"
    else
        echo "FAIL: $host's output differs from tavik-render's:"
        cmp "$reference" "$host.f32" | head -1 || true
        sox -m -v 1 expected.wav -v -1 "$host.wav" -n stat 2>&1 | grep -E "Samples read|Maximum amplitude|RMS +amplitude" || true
        failures=$((failures + 1))
    fi
done

# The settings matter: the default sound is another one.
"$render" input.wav default.wav --bits 32 >/dev/null
! cmp -s expected.f32 <(samples default.wav) || { echo "FAIL: the settings do not change the sound"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "lv2apply, lv2file and ecasound render what tavik-render renders"
