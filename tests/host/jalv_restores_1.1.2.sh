#!/usr/bin/env bash
# Settings saved with Tavik 1.1.2's LV2 in console jalv, with today's bundle
# (saved-by-1.1.2 holds them): a state folder given with -l and a user preset
# of 1.1.2 loaded with "preset URI". jalv's own controls cannot follow a
# plug-in's restore, so they keep showing the defaults; the plug-in says so
# in jalv's log, naming the restored values, and plays them: a sine comes
# out as tavik-render renders it at those values. A control the user then
# sets is the host's again, while the others keep their restored values.
#
# Usage: jalv_restores_1.1.2.sh LV2_FOLDER LV2_URI TAVIK_RENDER
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/virtual-session.sh"
source "$here/jalv-audio.sh"

saved="$here/saved-by-1.1.2"
export LV2_PATH="$1:$saved/presets"
uri="$2"
render="$3"
# What 1.1.2 saved, as tavik-render's options and as the editor shows it.
restored="--tavik 70 --bite hard --range 325"
announced="Tavik 70, Bite Hard, Range Hz 325 Hz, Output Gain -1.94 dB, Bypass off"

session_begin
session_start_jack
work=$session_work
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkfifo "$work/commands"
session_start jalv sh -c "stdbuf -oL jalv -n tavik-old -l '$saved/ardour/plugins/191/state1' '$uri' < '$work/commands'"
exec 3>"$work/commands"
for _ in $(seq 1 100); do
    jack_lsp 2>/dev/null | grep -q '^tavik-old:' && break
    sleep 0.1
done
log="$work/jalv.log"

# ask COMMAND: sends it and waits until jalv has answered (its prompt again).
ask() {
    local before
    before=$(tr -cd '>' < "$log" | wc -c)
    echo "$1" >&3
    for _ in $(seq 1 100); do
        [ "$(tr -cd '>' < "$log" | wc -c)" -gt "$before" ] && return 0
        sleep 0.05
    done
    fail "jalv did not answer \"$1\""
}
last_controls() { tac "$log" | sed 's/^> //' | grep -m 5 -E '^[a-z_]+ = ' | tac | tr '\n' ' ' | sed 's/ $//'; }
defaults="tavik = 0.300000 bite = 0.333300 range_hz = 0.400000 output_gain = 1.000000 bypass = 0.000000"

ask controls
[ "$(grep -c "took the settings this session saved with Tavik 1.1.2: $announced" "$log")" -eq 1 ] \
    || fail "jalv's log does not name the restored values once: $(grep -i tavik "$log" | head -3)"
[ "$(last_controls)" = "$defaults" ] || fail "jalv's controls changed: $(last_controls)"

jalv_feed_sine tavik-old || { echo "FAIL: the sine cannot be played through the plug-in"; exit 1; }

# played NAME TAVIK_RENDER_OPTIONS...: a second of the plug-in's output
# against tavik-render's at those options.
played() { jalv_plays_as_render "$1" "$render" "${@:2}" || fail "$1: jalv does not play what tavik-render renders with ${*:2}"; }

played restored $restored --output-gain -1.9382
"$render" "$work/sine.wav" "$work/defaults.wav" --bits 32 >/dev/null
sox -V1 "$work/defaults.wav" "$work/defaults-steady.wav" trim 1 1
echo "at the defaults tavik-render renders RMS $(rms "$work/defaults-steady.wav")"

# The user sets Output Gain in jalv: it follows, the other values stay.
ask "set output_gain 0.4"
played output-gain-set $restored --output-gain -7.9588

# A user preset of 1.1.2: listed, and loading it takes its values the same way.
ask presets
preset=$(sed 's/^> //' "$log" | grep -F '(Old Growl)' | head -1 | cut -d' ' -f1)
[ -n "$preset" ] || fail "jalv does not list the preset Old Growl"
ask "preset $preset"
[ "$(grep -c "took the settings this session saved with Tavik 1.1.2: $announced" "$log")" -eq 2 ] \
    || fail "loading Old Growl does not name its values"
played preset $restored --output-gain -1.9382

exec 3>&-
[ "$failures" -eq 0 ] || exit 1
echo "jalv: the settings saved with 1.1.2 play, and the log names them"
