#!/usr/bin/env bash
# Tavik's LV2 in Audacity 3.2, headless on a private display, driven through
# Audacity's mod-script-pipe module:
#   - Audacity's plug-in check registers both plug-ins of the bundle as
#     enabled and valid, and its scripting lists them;
#   - applied to an imported stereo file at the default settings, Tavik
#     exports what tavik-render renders at its defaults;
#   - applied with a saved user preset, Tavik exports what tavik-render
#     renders at the preset's settings (Audacity's scripting ignores values
#     given for an LV2 plug-in's controls, but applies a user preset);
#   - Tavik Mono on an imported mono file exports what tavik-render renders.
#
# The exports must equal tavik-render's sample for sample, and they do:
# Audacity imports 16-bit PCM into 32-bit float with the same scaling
# tavik-render's reader uses, runs the plug-in from the selection's first
# sample in blocks of its own length (the processor's output does not depend
# on the block length), mixes the track down at export with gain 1 and
# pan 0, which multiplies by exactly 1, and writes 32-bit float WAV, which
# takes no dither. Any difference is a fault.
#
#   audacity_applies.sh LV2_FOLDER TAVIK_RENDER
#
# LV2_FOLDER holds Tavik.lv2; Audacity finds it there through LV2_PATH, to
# which it adds the system's LV2 folders. The script pipe's names depend only
# on the user, so two Audacity sessions of one user must never run at once.
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ $# -ne 2 ]; then
    echo "usage: $0 LV2_FOLDER TAVIK_RENDER" >&2
    exit 2
fi
[ -d "$1/Tavik.lv2" ] || fail "no Tavik.lv2 in $1"
lv2_dir="$(cd "$1" && pwd)"
render="$2"
command -v audacity >/dev/null || fail "Audacity is not installed (tools/setup.sh installs it)"
module=/usr/lib/audacity/modules/mod-script-pipe.so
[ -f "$module" ] || fail "Audacity's scripting module is not at $module"
# A Tavik installed in a system folder (the package tests install one for a
# while) would answer to the same URIs as the one under test.
for system_dir in /usr/lib/lv2 /usr/local/lib/lv2; do
    [ ! -e "$system_dir/Tavik.lv2" ] || fail "$system_dir/Tavik.lv2 is installed: Audacity would find it too"
done

source "$(dirname "$0")/../../tools/virtual-session.sh"

stereo_uri="https://orvalmere.com/plugins/tavik"
mono_uri="https://orvalmere.com/plugins/tavik#mono"
to_pipe="/tmp/audacity_script_pipe.to.$(id -u)"
from_pipe="/tmp/audacity_script_pipe.from.$(id -u)"

# Audacity compares the module file's time, in local time, with the one in
# its settings: with both in UTC it loads the module without asking.
export TZ=UTC
session_begin
session_start_display 1280x1024
config="$XDG_CONFIG_HOME/audacity"
mkdir -p "$config" "$session_work/empty" "$session_work/audacity-temp"

# Audacity's settings: the scripting module enabled (1) or disabled (0), its
# projects' temporary files in the work folder, and WAV exports in 32-bit
# float (libsndfile's WAV type 0x10000, float encoding 6).
write_settings() {
    cat > "$config/audacity.cfg" <<CFG
[Module]
mod-script-pipe=$1
[ModulePath]
mod-script-pipe=$module
[ModuleDateTime]
mod-script-pipe=$(date -r "$module" +%Y-%m-%dT%H:%M:%S)
[Directories]
TempDir=$session_work/audacity-temp
[FileFormats/ExportFormat_SF1_Type]
WAV_10000=6
CFG
}

# Audacity starts from an empty folder: it crashes when the folder it starts
# in holds an lv2/ folder.
start_audacity() {
    ( cd "$session_work/empty" && exec env LV2_PATH="$lv2_dir" audacity ) \
        >"$session_work/audacity-$1.log" 2>&1 &
    session_pids+=($!)
    audacity_pid=$!
}

stop_audacity() {
    kill "$audacity_pid" 2>/dev/null || true
    wait "$audacity_pid" 2>/dev/null || true
}

# "Enabled=… Valid=…" of the plug-in registry's entry for URI.
registry_entry() {
    awk -v path="Path=$1" '
        /^\[/ { if (found) exit }
        $0 == path { found = 1 }
        found && /^(Enabled|Valid)=/ { printf "%s ", $0 }
    ' "$config/pluginregistry.cfg" 2>/dev/null
}

# The input files: a sweep through the low band on the left and a steady low
# tone on the right, 1.5 s; and the sweep alone, mono.
stereo_in="$session_work/stereo.wav"
mono_in="$session_work/mono.wav"
sox -n -r 48000 -b 16 -c 2 "$stereo_in" synth 1.5 sine 40-300 sine 70 gain -6
sox -n -r 48000 -b 16 -c 1 "$mono_in" synth 1.5 sine 40-300 gain -6

# First start, without the scripting module: Audacity checks the new
# plug-ins in a second Audacity process, which would load the module too and
# take the script pipe's names over. Its welcome window opens once the check
# is done and the registry written.
write_settings 0
start_audacity check
session_wait_for_window "Welcome to Audacity" 90 || fail "Audacity did not finish starting"
for uri in "$stereo_uri" "$mono_uri"; do
    entry="$(registry_entry "$uri")"
    echo "registry: $uri: ${entry:-no entry}"
    [ "$entry" = "Enabled=1 Valid=1 " ] || fail "Audacity did not register $uri as enabled and valid"
done
stop_audacity

# A user preset of non-default settings, saved as Audacity saves one: under
# the effect's settings key ("Effect_LV2_<maker>_<name>", in base64), the
# controls by their names with underscores, normalised values. tavik-render:
# --tavik 80 --bite hard --range 730 (Output Gain and Bypass at defaults).
preset_key="$(printf '%s' 'Effect_LV2_Orvalmere_Tavik' | base64 -w0 | sed 's/=/\\=/g')"
cat >> "$config/pluginsettings.cfg" <<CFG
[pluginsettings/base64\\:$preset_key/private/UserPresets/Heavy]
Parameters=Bite="0.6667" Bypass="0" Output_Gain="1" Range_Hz="0.7" Tavik="0.8"
CFG

# Second start, with the module; fresh settings, so that no crash recovery
# of the first start's project is offered. The module makes the pipes anew
# at once, but Audacity answers commands only once its project window is
# ready, which the welcome window shows: a command sent earlier gets no
# answer ever.
write_settings 1
rm -rf "$session_work/audacity-temp"/*
touch "$session_work/before-start"
start_audacity script
session_wait_for_window "Welcome to Audacity" 90 || fail "Audacity did not start with its scripting module"
[ -p "$to_pipe" ] && [ "$to_pipe" -nt "$session_work/before-start" ] || fail "Audacity's script pipe did not open"

# Sends one command and prints Audacity's answer; fails unless the answer
# ends in success within 20 s (a dialog Audacity opens blocks the answer).
send_command() {
    local line
    printf '%s\n' "$1" >&3
    while IFS= read -r -t 20 line <&4; do
        case "$line" in
            "BatchCommand finished: OK") IFS= read -r -t 5 line <&4 || true; return 0 ;;
            "BatchCommand finished:"*) fail "Audacity: '$1': $line" ;;
            *) printf '%s\n' "$line" ;;
        esac
    done
    fail "Audacity did not answer '$1'"
}

apply_and_export() {
    local input="$1" effect="$2" output="$3" channels="$4"
    send_command "SelectAll:" >/dev/null
    send_command "RemoveTracks:" >/dev/null
    send_command "Import2: Filename=\"$input\"" >/dev/null
    send_command "SelectAll:" >/dev/null
    send_command "$effect" >/dev/null
    send_command "Export2: Filename=\"$output\" NumChannels=$channels" >/dev/null
}

# The whole conversation, in a subshell that the deadline below ends if
# Audacity never opens its end of the pipe.
converse() {
    exec 3>"$to_pipe" 4<"$from_pipe"
    send_command "GetInfo: Type=Commands Format=Brief" > "$session_work/commands.txt"
    # Applied without settings, an effect uses the ones it last ran with:
    # the defaults come first, before the preset changes them.
    apply_and_export "$stereo_in" "Tavik:" "$session_work/audacity-default.wav" 2
    apply_and_export "$stereo_in" "Tavik: Use_Preset=\"User Preset:Heavy\"" "$session_work/audacity-preset.wav" 2
    apply_and_export "$mono_in" "TavikMono:" "$session_work/audacity-mono.wav" 1
}
converse &
talker=$!
for _ in $(seq 1 600); do
    kill -0 "$talker" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$talker" 2>/dev/null; then
    kill "$talker"
    fail "no answer from Audacity's script pipe within 60 s"
fi
wait "$talker" || fail "the script conversation with Audacity failed"

for id in '"Tavik" "Tavik"' '"TavikMono" "Tavik Mono"'; do
    grep -qF "$id" "$session_work/commands.txt" || fail "Audacity's scripting lists no effect $id"
done
echo "scripting lists: $(grep -F '"Tavik' "$session_work/commands.txt" | tr -s ' ' | tr '\n' ';')"

# Raw 32-bit float samples of a file as it stores them, for a comparison
# with cmp (sox would round them to 25 bits).
source "$(cd "$(dirname "$0")" && pwd)/../support/float_samples.sh"
samples() {
    float_samples "$1" > "$1.f32"
    printf '%s' "$1.f32"
}

# Checks that the export is 32-bit float and equals REFERENCE sample for
# sample; prints the first differing frame if not.
expect_same() {
    local export="$1" reference="$2" what="$3" channels difference
    [ "$(soxi -V1 -e "$export")" = "Floating Point PCM" ] && [ "$(soxi -V1 -b "$export")" = 32 ] \
        || fail "$what: Audacity exported $(soxi -V1 -b "$export")-bit $(soxi -V1 -e "$export"), not 32-bit float"
    channels="$(soxi -V1 -c "$export")"
    if ! difference="$(cmp "$(samples "$export")" "$(samples "$reference")" 2>&1)"; then
        echo "$difference" >&2
        if [[ "$difference" =~ byte\ ([0-9]+) ]]; then
            fail "$what: Audacity's export differs from tavik-render's from frame $(( (BASH_REMATCH[1] - 1) / 4 / channels ))"
        fi
        fail "$what: Audacity's export differs from tavik-render's ($(soxi -V1 -s "$export") and $(soxi -V1 -s "$reference") frames)"
    fi
    echo "$what: Audacity's export equals tavik-render's, $(soxi -V1 -s "$export") frames"
}

expect_different() {
    cmp -s "$(samples "$1")" "$(samples "$2")" && fail "$3"
    return 0
}

"$render" "$stereo_in" "$session_work/render-default.wav" --bits 32 >/dev/null
"$render" "$stereo_in" "$session_work/render-preset.wav" --bits 32 --tavik 80 --bite hard --range 730 >/dev/null
"$render" "$mono_in" "$session_work/render-mono.wav" --bits 32 >/dev/null

expect_different "$session_work/audacity-default.wav" "$stereo_in" "Tavik left the audio unchanged"
expect_different "$session_work/audacity-preset.wav" "$session_work/audacity-default.wav" \
    "the user preset sounds like the defaults: Audacity did not apply it"
expect_same "$session_work/audacity-default.wav" "$session_work/render-default.wav" "defaults"
expect_same "$session_work/audacity-preset.wav" "$session_work/render-preset.wav" "user preset"
expect_same "$session_work/audacity-mono.wav" "$session_work/render-mono.wav" "Tavik Mono"
echo "PASS"
