#!/usr/bin/env bash
# The bundle's factory presets in console jalv on JACK's dummy backend, for
# the stereo and the mono plug-in: "presets" lists every preset that
# tavik-render knows, "preset URI" sets the controls to the values the
# bundle gives for it ("controls" prints them), and the audio follows: a sine
# played through the stereo plug-in comes out as loud as tavik-render makes
# it at the preset, for two presets of different levels.
#
# Usage: jalv_presets.sh LV2_FOLDER LV2_URI TAVIK_RENDER
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/virtual-session.sh"
source "$here/jalv-audio.sh"

export LV2_PATH="$1"
uri="$2"
render="$3"
presets_ttl="$1/Tavik.lv2/presets.ttl"

session_begin
session_start_jack
work=$session_work

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The names tavik-render lists, one a line: each line's text before its
# first two spaces.
"$render" --list-presets | sed 's/  .*//' | sort > "$work/names"

# preset_values URI: the five values presets.ttl gives the preset, as jalv
# prints them ("symbol = value" with six decimals).
preset_values() {
    awk -v subject="<$1>" '
        $1 == subject { inside = 1; next }
        inside && /^$/ { exit }
        inside && /lv2:symbol/ { gsub (/"/, "", $3); printf "%s = %.6f\n", $3, $6 }' "$presets_ttl"
}

# start_jalv URI: console jalv on the plug-in, reading commands from fd 3.
start_jalv() {
    rm -f "$work/commands"
    mkfifo "$work/commands"
    session_start "jalv-$2" sh -c "stdbuf -oL jalv -n '$2' '$1' < '$work/commands'"
    exec 3>"$work/commands"
    for _ in $(seq 1 100); do
        jack_lsp 2>/dev/null | grep -q "^$2:" && return 0
        sleep 0.1
    done
    fail "jalv did not start for $1"; cat "$work/jalv-$2.log"; exit 1
}

# ask COMMAND: sends it and waits until jalv has answered (its prompt again).
ask() {
    local log="$work/jalv-$client.log" before
    before=$(tr -cd '>' < "$log" | wc -c)
    echo "$1" >&3
    for _ in $(seq 1 100); do
        [ "$(tr -cd '>' < "$log" | wc -c)" -gt "$before" ] && return 0
        sleep 0.05
    done
    fail "jalv did not answer \"$1\""
}

# The controls jalv printed last.
last_controls() { tac "$work/jalv-$client.log" | sed 's/^> //' | grep -m 5 -E '^[a-z_]+ = ' | tac; }

# The stereo plug-in's presets are its URI with "#preset-" and the name, the
# mono plug-in's with "#mono-preset-".
for kind in stereo mono; do
    plugin=$uri prefix="$uri#preset-" client=tavik-$kind
    [ $kind = stereo ] || plugin="$uri#mono" prefix="$uri#mono-preset-"
    start_jalv "$plugin" "$client"
    ask presets
    listed=$(sed 's/^> //' "$work/jalv-$client.log" | grep -F "$prefix" || true)
    sed -E 's/^[^ ]+ \((.*)\)$/\1/' <<<"$listed" | sort > "$work/listed"
    diff -u "$work/names" "$work/listed" > "$work/names.diff" \
        || fail "$plugin: jalv lists other presets than tavik-render: $(cat "$work/names.diff")"

    while read -r preset_uri _; do
        ask "preset $preset_uri"
        ask controls
        expected=$(preset_values "$preset_uri")
        [ -n "$expected" ] || fail "presets.ttl has no values for $preset_uri"
        [ "$(last_controls)" = "$expected" ] \
            || fail "$preset_uri: controls prints $(last_controls | tr '\n' ' ') expected $(tr '\n' ' ' <<<"$expected")"
    done <<<"$listed"
    echo "$plugin: $(wc -l < "$work/listed") presets listed, each sets the controls to its values"

    [ $kind = stereo ] || { exec 3>&-; continue; }

    # The audio at two presets against tavik-render's at the same presets.
    jalv_feed_sine "$client" || { fail "the sine cannot be played through $plugin"; exec 3>&-; continue; }
    for name in "Default" "Synth Bass"; do
        slug=$(tr 'A-Z ' 'a-z-' <<<"$name")
        ask "preset $uri#preset-$slug"
        jalv_plays_as_render "$slug" "$render" --preset "$name" \
            || fail "$name: jalv does not play what tavik-render renders at the preset"
    done
    exec 3>&-
done

[ "$failures" -eq 0 ] || exit 1
echo "jalv: both plug-ins list the factory presets, each sets its values, and the audio follows"
