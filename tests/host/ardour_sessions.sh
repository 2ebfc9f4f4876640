#!/usr/bin/env bash
# Tavik's LV2 and VST3 in Ardour, headless: ardour_session.lua makes, bounces,
# saves and reopens one session with a track for each format, and this script
# judges what it printed and the files it bounced.
#
# Usage: ardour_sessions.sh VST3_BUNDLE LV2_FOLDER LV2_URI TAVIK_RENDER VST3_PRESETS
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"

vst3_bundle=$1
lv2_folder=$2
lv2_uri=$3
render=$4
vst3_presets=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/float_samples.sh"

for tool in ardour7-lua sox; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/setup.sh installs it)"; exit 1; }
done
scanner=/usr/lib/ardour7/ardour-vst3-scanner
[ -x "$scanner" ] || { echo "FAIL: Ardour's VST3 scanner is missing at $scanner"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ardour keeps its configuration and plug-in caches under HOME; a private one
# leaves the user's alone. Its VST3 scanner and its Lua session need Ardour's
# own library folder on the loader's path when run outside its launcher.
export HOME=$work/home
export LD_LIBRARY_PATH=/usr/lib/ardour7${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export LV2_PATH=$lv2_folder
export TAVIK_LV2_URI=$lv2_uri
# The factory preset the session loads, by the name Ardour shows.
export TAVIK_PRESET="Synth Bass"
mkdir -p "$HOME/.vst3/presets/Orvalmere"
ln -s "$vst3_bundle" "$HOME/.vst3/Tavik.vst3"
# The VST3's preset files where the archive's install.sh puts them.
ln -s "$vst3_presets" "$HOME/.vst3/presets/Orvalmere/Tavik"
"$scanner" -q "$HOME/.vst3/Tavik.vst3" || { echo "FAIL: Ardour's VST3 scanner did not index Tavik.vst3"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run PHASE [NAME FOLDER]: the session script's own lines, in $work/NAME.txt
# (NAME is PHASE unless given; FOLDER the session's folder, $work/session).
run() {
    local name=${2:-$1}
    if ! TAVIK_PHASE=$1 TAVIK_SESSION_DIR=${3:-$work/session} \
         timeout 120 ardour7-lua "$here/ardour_session.lua" > "$work/$name.log" 2>&1; then
        cat "$work/$name.log"
        echo "FAIL: Ardour's $name run ended in an error"
        exit 1
    fi
    grep -E '^(control|lane|preset|bounce) ' "$work/$name.log" > "$work/$name.txt" || true
}

# controls FORMAT PHASE: the five control values on one line.
controls() { awk -v format="$1" '$1 == "control" && $2 == format { printf "%s ", $NF }' "$work/$2.txt" | sed 's/ $//'; }

# bounced FORMAT NAME [CHANNEL [RUN]]: the left (1) or right (2) channel's file of a
# bounce, of the create and reopen runs or of the run named.
bounced() {
    local runs=("$work/create.txt" "$work/reopen.txt")
    [ -z "${4:-}" ] || runs=("$work/$4.txt")
    awk -v format="$1" -v name="$2" -v field=$((3 + ${3:-1})) '$1 == "bounce" && $2 == format && $3 == name { print $field }' "${runs[@]}"
}

# The RMS of (A − B) over DURATION seconds from START.
rms_difference() { sox -V1 -m -v 1 "$1" -v -1 "$2" -n trim "$3" "$4" stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'; }

# at_most A B RATIO: A ≤ RATIO × B.
at_most() { awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN { exit !(a <= r * b) }'; }

defaults="0.3000 0.3333 0.4000 1.0000 0.0000"
# What was set before saving; "Range Hz" follows its lane, which starts at 0.
saved="0.7000 1.0000 0.0000 0.8000 0.0000"

run create
run reopen
[ -s "$(bounced input input)" ] || fail "the input bounce is missing"

for format in LV2 VST3; do
    # Both formats' controls read the plug-in's defaults after insertion and
    # the saved values after reopening.
    [ "$(controls "$format" create)" = "$defaults" ] \
        || fail "$format: after insertion Ardour's controls read $(controls "$format" create), expected $defaults"
    [ "$(controls "$format" reopen)" = "$saved" ] \
        || fail "$format: after reopening Ardour's controls read $(controls "$format" reopen), expected $saved"
    grep -qx "lane $format 2 Play" "$work/reopen.txt" \
        || fail "$format: the reopened \"Range Hz\" lane is not its two points in Play: $(grep "lane $format" "$work/reopen.txt")"

    static0=$(bounced "$format" static0); static1=$(bounced "$format" static1)
    automated=$(bounced "$format" automated); reopened=$(bounced "$format" reopened)
    for file in "$static0" "$static1" "$automated" "$reopened"; do
        [ -s "$file" ] || fail "$format: a bounce is missing ($file)"
    done

    # The ramp starts at "Range Hz" 0 and ends at 1: the first and last tenth
    # of a second sound like the static bounces at those settings.
    for window in "start 0 static0" "end 1.9 static1"; do
        set -- $window
        target=$([ "$3" = static0 ] && echo "$static0" || echo "$static1")
        apart=$(rms_difference "$static1" "$static0" "$2" 0.1)
        off=$(rms_difference "$automated" "$target" "$2" 0.1)
        echo "$format: at the $1, automated vs $3: RMS $off (the static bounces differ by $apart)"
        at_most "$off" "$apart" 0.25 || fail "$format: at the $1 the automated bounce is not near the $3 bounce"
    done

    # The reopened session sounds as it did before saving.
    whole=$(rms_difference "$static1" "$static0" 0 2)
    drift=$(rms_difference "$reopened" "$automated" 0 2)
    echo "$format: reopened vs saved bounce: RMS $drift (the static bounces differ by $whole)"
    at_most "$drift" "$whole" 0.01 || fail "$format: the reopened session does not sound as it was saved"
done

# On static settings both formats render the same samples from the same input.
for name in static0 static1; do
    for channel in 1 2; do
        same=$(same_samples "$(bounced LV2 "$name" $channel)" "$(bounced VST3 "$name" $channel)") \
            || fail "channel $channel of the LV2 and VST3 bounces of $name differ: $same"
    done
done

# The factory presets: Ardour lists the LV2's presets by the names
# tavik-render gives them, the chosen one sets the controls to the values of
# the bundle's preset, and the bounce is tavik-render's at that preset, sample
# for sample. tavik-render renders each channel of Ardour's input bounce, a
# mono float file, as Ardour stored it (a merge through sox would round its
# samples, which Tavik at these settings makes an RMS difference of 8e-6).
"$render" --list-presets | sed 's/  .*//' | sort > "$work/names"
awk '$1 == "preset" && $2 == "LV2" { $1 = ""; $2 = ""; sub (/^  /, ""); print }' "$work/create.txt" | sort > "$work/listed"
diff -u "$work/names" "$work/listed" > "$work/names.diff" \
    || fail "Ardour lists other LV2 presets than tavik-render: $(cat "$work/names.diff")"

slug=$(tr 'A-Z ' 'a-z-' <<<"$TAVIK_PRESET")
expected=$(awk -v subject="<$lv2_uri#preset-$slug>" '
    $1 == subject { inside = 1; next }
    inside && /^$/ { exit }
    inside && /lv2:symbol/ { printf "%.4f ", $6 }' "$lv2_folder/Tavik.lv2/presets.ttl" | sed 's/ $//')
[ "$(controls preset create)" = "$expected" ] \
    || fail "after loading $TAVIK_PRESET Ardour's controls read $(controls preset create), expected $expected"

for channel in 1 2; do
    "$render" "$(bounced input input $channel)" "$work/preset-$channel.wav" --preset "$TAVIK_PRESET" --bits 32 > /dev/null
    same=$(same_samples "$(bounced preset preset $channel)" "$work/preset-$channel.wav") \
        || fail "channel $channel of Ardour's bounce at $TAVIK_PRESET is not tavik-render's: $same"
done
echo "Ardour: $(wc -l < "$work/listed") LV2 presets listed; $TAVIK_PRESET sets $expected and bounces as tavik-render renders it, sample for sample"

# Ardour lists the VST3's preset files in ~/.vst3/presets/Orvalmere/Tavik by
# the same names. It is not asked to load one: Ardour 7.3 holds the plug-in's
# lock while it restores the file's state, and the framework's wrapper then
# tells it of the new values (restartComponent), whose handler waits for the
# same lock; Ardour hangs (docs/hosts.md).
awk '$1 == "preset" && $2 == "VST3" { $1 = ""; $2 = ""; sub (/^  /, ""); print }' "$work/create.txt" | sort > "$work/listed-vst3"
diff -u "$work/names" "$work/listed-vst3" > "$work/names-vst3.diff" \
    || fail "Ardour lists other VST3 presets than tavik-render: $(cat "$work/names-vst3.diff")"
echo "Ardour: $(wc -l < "$work/listed-vst3") VST3 preset files listed"

# A session saved with 1.1.2's LV2, opened with today's. Ardour restores
# the controls it saved by port number, and 1.1.2's LV2 had its free-wheeling
# and enable ports (0 and 1) where today's Output Gain and Bypass are: those
# two read 0 and 1, the others the defaults. Tavik plays the settings 1.1.2
# saved all the same (as tavik-render renders them, sample for sample) and says so in Ardour's
# log; saved and opened again, it still plays them.
cp -r "$here/saved-by-1.1.2/ardour" "$work/old-session"
run upgrade upgrade1 "$work/old-session"
run upgrade upgrade2 "$work/old-session"
shown="0.3000 0.3333 0.4000 0.0000 1.0000"
for name in upgrade1 upgrade2; do
    [ "$(controls upgraded $name)" = "$shown" ] \
        || fail "$name: Ardour's controls read $(controls upgraded $name) for the session of 1.1.2, expected $shown"
    grep -q "took the settings this session saved with Tavik 1.1.2: Tavik 70, Bite Hard, Range Hz 325 Hz, Output Gain -1.94 dB" \
        "$work/$name.log" || fail "$name: Ardour's log does not name the restored settings"
done
restored="--tavik 70 --bite hard --range 325 --output-gain -1.9382"
for channel in 1 2; do
    "$render" "$(bounced upgraded-input upgraded-input $channel upgrade1)" "$work/old-$channel.wav" $restored --bits 32 > /dev/null
    for name in upgrade1 upgrade2; do
        same=$(same_samples "$(bounced upgraded upgraded $channel $name)" "$work/old-$channel.wav") \
            || fail "$name: channel $channel of the session of 1.1.2 is not tavik-render's at $restored: $same"
    done
done
echo "Ardour: the session of 1.1.2 plays as tavik-render renders $restored, sample for sample, before and after saving"

echo "LV2 vs VST3 on the ramp: RMS $(rms_difference "$(bounced LV2 automated)" "$(bounced VST3 automated)" 0 2)" \
     "(the VST3 takes each block's last automation value for the whole block)"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "Ardour: both formats load, follow the automation, reopen as saved, and render alike on static settings"
