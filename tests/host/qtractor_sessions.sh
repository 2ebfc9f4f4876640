#!/usr/bin/env bash
# The built CLAP in Qtractor, headless: a session written here, with a stereo
# audio track holding Tavik and Tavik Mono, each with a state config of
# non-default values, is opened in Qtractor, which is made to save it twice
# (SIGUSR1 saves the session to its own file, without a dialog). Both saved
# sessions must hold for each plug-in the values it was given, in its state
# config and in its <params>. The written session has no <params>: those
# Qtractor saves are what it read from the plug-ins it loaded.
#
# No X display: Qt draws offscreen, and JACK runs a dummy backend of its own.
# This machine's kernel has no ALSA sequencer, without which Qtractor does not
# start its engine; tests/support/alsa_sequencer_stand_in.c, preloaded, stands
# in for it.
#
# Usage: qtractor_sessions.sh CLAP_FILE SEQUENCER_STAND_IN
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"
here=$(cd "$(dirname "$0")" && pwd)
clap_file=$(realpath -m "$1")
stand_in=$(realpath -m "$2")

for tool in qtractor jackd jack_lsp perl; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/setup.sh installs it)"; exit 1; }
done
for file in "$clap_file" "$stand_in"; do
    [ -f "$file" ] || { echo "FAIL: $file is missing (build Tavik_CLAP and tavik_alsa_sequencer_stand_in)"; exit 1; }
done

source "$here/../../tools/virtual-session.sh"
session_begin
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
session_start_jack

mkdir -p "$HOME/.clap"
ln -s "$clap_file" "$HOME/.clap/Tavik.clap"
session="$session_work/tavik.qtr"

# INDEX LABEL and the values Tavik, Bite, Range Hz, Output Gain and Bypass,
# none of them the default (0.3, 0.3333, 0.4, 1 and 0).
plugins=("0 Tavik 0.9 0 0.7 0.5 1"
         "1 Tavik_Mono 0.1 0.75 0.2 0.25 1")
"$here/qtractor_session.pl" write "$session" "$session_work" "$HOME/.clap/Tavik.clap" "${plugins[@]}"

# running PID: whether the process runs (a child that ended stays a zombie
# until the session's cleanup waits for it).
running() { grep -q "^State:[[:space:]]*[^Z]" "/proc/$1/status" 2>/dev/null; }

# Qtractor does not always quit when asked to (a session that is not saved
# yet: it would ask what to do with it, and no one answers here), so after a
# few seconds it is killed.
stop_qtractor() {
    kill "$qtractor_pid" 2>/dev/null || return 0
    for _ in $(seq 1 50); do
        running "$qtractor_pid" || return 0
        sleep 0.1
    done
    kill -KILL "$qtractor_pid" 2>/dev/null || true
}

session_start qtractor env LD_PRELOAD="$stand_in" qtractor "$session"
qtractor_pid=$session_last_pid
trap "stop_qtractor; session_cleanup" EXIT

give_up() {
    echo "FAIL: $*"
    echo "--- Qtractor's log:"
    cat "$session_work/qtractor.log"
    exit 1
}

# Qtractor writes its settings, with the session's folder as the folder of
# sessions, once the whole session is loaded, its plug-ins included; a save
# asked for earlier could come while it loads.
settings="$XDG_CONFIG_HOME/rncbc.org/Qtractor.conf"
for _ in $(seq 1 300); do
    grep -qxF "SessionDir=$session_work" "$settings" 2>/dev/null && break
    running "$qtractor_pid" || give_up "Qtractor ended before it loaded the session"
    sleep 0.1
done
grep -qxF "SessionDir=$session_work" "$settings" 2>/dev/null || give_up "Qtractor did not load the session within 30 s"

# save NAME: has Qtractor save the session, waits until the file is written
# anew (its modification time changes and it ends with the session's end),
# and keeps a copy as $session_work/NAME.qtr.
save() {
    local before
    before=$(stat -c %.9Y "$session")
    kill -USR1 "$qtractor_pid"
    for _ in $(seq 1 300); do
        if [ "$(stat -c %.9Y "$session")" != "$before" ] && tail -n 3 "$session" | grep -qx "</session>"; then
            cp "$session" "$session_work/$1.qtr"
            return 0
        fi
        running "$qtractor_pid" || give_up "Qtractor ended before its $1 save"
        sleep 0.1
    done
    give_up "Qtractor did not write its $1 save within 30 s"
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check NAME: the saved session holds both plug-ins, from the build's CLAP, at
# their indexes, each with the values it was given in its state and its
# <params>.
check() {
    local saved="$session_work/$1.qtr" read_back entry index label values expected what
    read_back=$("$here/qtractor_session.pl" read "$saved")
    [ "$(grep -c '^plugin ' <<< "$read_back")" -eq "${#plugins[@]}" ] \
        || fail "$1: the saved session holds $(grep -c '^plugin ' <<< "$read_back") CLAP plug-ins, not ${#plugins[@]}"
    for entry in "${plugins[@]}"; do
        read -r index label values <<< "$entry"
        expected=$("$here/qtractor_session.pl" float32 $values)
        grep -qxF "plugin $index $label $HOME/.clap/Tavik.clap" <<< "$read_back" \
            || fail "$1: no $label at index $index of $HOME/.clap/Tavik.clap"
        for what in state params; do
            grep -qxF "$what $label $expected" <<< "$read_back" \
                || fail "$1: $label's $what is '$(grep "^$what $label " <<< "$read_back" | cut -d' ' -f3-)', not '$expected'"
        done
    done
    if [ "$failures" -eq 0 ]; then echo "PASS: $1: both plug-ins loaded and saved with their values"; fi
}

save first
check first
# A second save, with nothing changed in between, keeps the values.
save second
check second

if [ "$failures" -ne 0 ]; then
    echo "--- the first saved session:"; cat "$session_work/first.qtr"
    exit 1
fi
echo "PASS: Qtractor kept Tavik's and Tavik Mono's values through two saves"
