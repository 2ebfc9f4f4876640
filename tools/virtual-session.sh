# virtual-session.sh: sourced by the scripts that run the editor on a virtual
# display with JACK's dummy backend. Everything goes under a private work
# folder and home, so nothing of the user's own settings is touched; every
# process started here ends with the calling script.
#
#   session_begin                   work folder, private home, cleanup on exit
#   session_write_standalone_settings   the Standalone app on JACK, input not muted
#   session_start_jack              a private JACK server, dummy backend, 48 kHz,
#                                   once it answers
#   session_start_display [WxH]     a private Xvfb; exports DISPLAY
#   session_start NAME COMMAND...   runs COMMAND in the background as NAME
#   session_wait_for_window TITLE [SECONDS]  waits for a window, SECONDS
#                                   (10) at most; sets session_window
#   session_play_demo BUILD_DIR [TIMES]  renders the demo and plays it TIMES
#                                   times into the Standalone app's inputs

session_pids=()

# Ends the processes in the reverse order of their start, each before the
# next, so that JACK's clients leave before its server, which then removes
# itself from JACK's list of servers (a list of a few places only).
session_cleanup() {
    local i
    for (( i = ${#session_pids[@]} - 1; i >= 0; i-- )); do
        kill "${session_pids[i]}" 2>/dev/null || true
        wait "${session_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$session_work"
}

session_begin() {
    session_work="$(mktemp -d)"
    trap session_cleanup EXIT
    export HOME="$session_work/home" XDG_CONFIG_HOME="$session_work/home/.config"
    mkdir -p "$XDG_CONFIG_HOME"
}

session_write_standalone_settings() {
    cat > "$XDG_CONFIG_HOME/Tavik.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000.0" audioDeviceBufSize="256"/>
  </VALUE>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
XML
}

session_start() {
    local name="$1"; shift
    "$@" >"$session_work/$name.log" 2>&1 &
    session_pids+=($!)
    session_last_pid=$!
}

session_start_jack() {
    export JACK_DEFAULT_SERVER="tavik-session-$BASHPID-$RANDOM"
    session_start jackd jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256
    # A program that finds no server falls back to another audio device:
    # wait until this one answers.
    for _ in $(seq 1 100); do
        JACK_NO_START_SERVER=1 jack_lsp >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "virtual-session: jackd did not start" >&2
    return 1
}

session_start_display() {
    local display_file="$session_work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$display_file" 2>/dev/null &
    session_pids+=($!)
    session_display_pid=$!
    for _ in $(seq 1 100); do [ -s "$display_file" ] && break; sleep 0.05; done
    [ -s "$display_file" ] || { echo "virtual-session: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$display_file")"
}

session_wait_for_window() {
    session_window=""
    for _ in $(seq 1 $(( ${2:-10} * 10 ))); do
        session_window="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        [ -n "$session_window" ] && return 0
        sleep 0.1
    done
    echo "virtual-session: the window '$1' did not appear" >&2
    return 1
}

session_play_demo() {
    local demo="$session_work/demo.wav" files=() i
    "$1/tools/render/tavik-render" --demo "$demo" >/dev/null
    for i in $(seq 1 "${2:-1}"); do files+=("$demo"); done
    export JACK_PLAY_CONNECT_TO="Tavik:in_%d"
    session_start jack-play jack-play "${files[@]}"
}
