#!/usr/bin/env bash
# The built LV2 bundle in console jalv (an LV2 host) on JACK's dummy backend:
# the host finds the plug-in and its five control ports, values given with -c
# and later with the "set" command reach the audio, and "controls" prints the
# values the plug-in runs with.
#
# A sine plays into the plug-in while its output is recorded three times:
# with Output Gain 0.5 (from -c), after "set output_gain 1" (twice as loud)
# and after "set bypass 1" (the dry band sum: as loud as the input).
#
# Usage: jalv_instantiates.sh LV2_FOLDER LV2_URI
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/virtual-session.sh"
source "$here/jalv-audio.sh"

export LV2_PATH="$1"
uri="$2"

session_begin
session_start_jack
work=$session_work

mkfifo "$work/commands"
session_start jalv sh -c "stdbuf -oL jalv -n tavik-test -c tavik=0.7 -c output_gain=0.5 '$uri' < '$work/commands'"
exec 3>"$work/commands"
for _ in $(seq 1 100); do
    jack_lsp 2>/dev/null | grep -q '^tavik-test:' && break
    sleep 0.1
done

jalv_feed_sine tavik-test || { echo "FAIL: the sine cannot be played through the plug-in"; cat "$work/jalv.log"; exit 1; }

jalv_record half
echo "set output_gain 1.0" >&3
jalv_record full
echo "set bypass 1.0" >&3
jalv_record bypassed
echo "controls" >&3
sleep 0.5
exec 3>&-
sleep 0.5
output=$(cat "$work/jalv.log")
echo "$output" | grep -E "^(Plugin|[a-z_]+ = )" || true

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

grep -q "Plugin: *$uri" <<<"$output" || fail "jalv did not load $uri"
for expected in "tavik = 0.7" "bite = 0.333" "range_hz = 0.4" "output_gain = 1.0" "bypass = 1.0"; do
    grep -q "^$expected" <<<"$output" || fail "controls does not print $expected"
done

half=$(rms "$work/half.wav"); full=$(rms "$work/full.wav")
bypassed=$(rms "$work/bypassed.wav"); input=$(sox -V1 "$work/sine.wav" -n trim 0 1 stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
echo "output RMS: $half (Output Gain 0.5), $full (1.0), $bypassed (bypassed); input $input"
awk -v h="$half" -v f="$full" 'BEGIN { r = f / h; exit !(h > 0 && r > 1.98 && r < 2.02) }' \
    || fail "Output Gain 0.5 from -c and 1.0 from set do not give twice the level"
awk -v b="$bypassed" -v i="$input" -v f="$full" 'BEGIN { exit !(b / i > 0.98 && b / i < 1.02 && (f / b < 0.95 || f / b > 1.05)) }' \
    || fail "bypass from set does not give the input's level"

[ "$failures" -eq 0 ] || exit 1
echo "jalv: the -c and set values reach the audio, and controls prints them"
