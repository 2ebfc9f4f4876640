# virtual-session.sh: sourced by the scripts that run the editor on a virtual
# display with JACK's dummy backend. Everything goes under a private work
# folder and home, so nothing of the user's own settings is touched; every
# process started here ends with the calling script.
#
#   session_begin                   work folder, private home, cleanup on exit
#   session_write_standalone_settings   the Standalone app on JACK, input not muted
#   session_start_jack              a private JACK server, dummy backend, 48 kHz,
#                                   once it answers
#   session_start_display [WxH]     a private Xvfb on a display from :500
#                                   up, never :0; exports DISPLAY. With
#                                   TAVIK_DISPLAY_HZ set (say 60), a private
#                                   X server with a mode of that refresh
#                                   rate instead (see below)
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

# Starts the X server on display NUMBER in the background; it writes the
# number to the session's display file once it accepts connections.
session_launch_x_server() {
    local display_file="$session_work/display"
    if [ -n "${TAVIK_DISPLAY_HZ:-}" ]; then
        Xorg ":$1" -displayfd 3 -config "$session_work/xorg.conf" -noreset -nolisten tcp \
             -logfile "$session_work/xorg.log" 3>"$display_file" >/dev/null 2>&1 &
    else
        Xvfb ":$1" -displayfd 3 -screen 0 "${session_display_size}x24" -nolisten tcp 3>"$display_file" 2>/dev/null &
    fi
    session_display_pid=$!
}

session_start_display() {
    local display_file="$session_work/display" candidate offset
    session_display_size="${1:-1024x768}"
    if [ -n "${TAVIK_DISPLAY_HZ:-}" ]; then
        if ! awk -v hz="$TAVIK_DISPLAY_HZ" 'BEGIN { exit !(hz ~ /^[0-9]+(\.[0-9]+)?$/ && hz >= 1 && hz <= 500) }'; then
            echo "virtual-session: TAVIK_DISPLAY_HZ must be a refresh rate from 1 to 500 Hz, such as 60" >&2
            return 1
        fi
        session_write_dummy_display_config "$session_display_size" "$TAVIK_DISPLAY_HZ" > "$session_work/xorg.conf"
    fi

    # A display number from 500 up, never :0: a framework program without
    # DISPLAY connects to :0, and programs running meanwhile (tests among
    # them) must not find this server there and lose it when the session
    # ends. A number that another server holds makes the server exit at once,
    # and the next is tried.
    for offset in $(seq 0 60); do
        candidate=$(( 500 + ($$ + offset) % 400 ))
        [ -e "/tmp/.X${candidate}-lock" ] && continue
        : > "$display_file"
        session_launch_x_server "$candidate"
        for _ in $(seq 1 100); do
            { [ -s "$display_file" ] || ! kill -0 "$session_display_pid" 2>/dev/null; } && break
            sleep 0.05
        done
        [ -s "$display_file" ] && break
        kill "$session_display_pid" 2>/dev/null || true
        wait "$session_display_pid" 2>/dev/null || true
    done

    if [ ! -s "$display_file" ]; then
        echo "virtual-session: the X server did not start" >&2
        if [ -f "$session_work/xorg.log" ]; then grep -E '\((EE|WW)\)' "$session_work/xorg.log" | tail -n 5 >&2 || true; fi
        return 1
    fi
    session_pids+=("$session_display_pid")
    export DISPLAY=":$(cat "$display_file")"

    # A desktop's window manager publishes the work area; the framework reads
    # the displays' modes, and so their refresh rates, only where it finds one.
    if [ -n "${TAVIK_DISPLAY_HZ:-}" ]; then
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, ${session_display_size%x*}, ${session_display_size#*x}"
    fi
}

# Xvfb reports no refresh rate, and the framework then runs each window's
# frame timer, which paints what was repainted, at 100 Hz; real displays
# refresh at 60 Hz or more. This configures the X server's dummy driver with
# one mode of WxH refreshing at HZ, with the timings a monitor of that size
# and rate would use (gtf).
session_write_dummy_display_config() {
    local width="${1%x*}" height="${1#*x}" timings
    timings="$(gtf "$width" "$height" "$2" | awk '/Modeline/ { $1 = ""; $2 = ""; print }')"
    cat <<CONFIG
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam $(( width * height * 4 / 1024 + 4096 ))
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 1.0 - 1000.0
    VertRefresh 1.0 - 500.0
    Modeline "virtual" $timings
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "virtual"
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
CONFIG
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
