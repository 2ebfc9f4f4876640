# jalv-audio.sh: sourced by the console jalv tests, after
# tools/virtual-session.sh and session_start_jack: the audio around a jalv
# client.
#
#   jalv_feed_sine CLIENT  plays a 30 s, 110 Hz stereo sine at -12 dBFS
#                          ($session_work/sine.wav) into CLIENT's two audio
#                          inputs in place of the speakers, and sets
#                          `outputs` to CLIENT's two audio outputs; fails,
#                          naming the ports, unless CLIENT has two of each
#   jalv_record NAME       one second of those outputs once they have
#                          settled, in $session_work/NAME.wav; fails when
#                          the recording holds no such second
#   jalv_plays_as_render NAME TAVIK_RENDER OPTION...
#                          records NAME (as jalv_record) and prints its RMS
#                          beside that of TAVIK_RENDER's rendering of the
#                          sine at OPTIONs over the same second; fails when
#                          the two differ by more than 2 %
#   rms FILE               the file's RMS amplitude

jalv_feed_sine() {
    local client=$1 inputs player c
    sox -n -r 48000 -c 2 -b 32 -e floating-point "$session_work/sine.wav" synth 30 sine 110 gain -12
    session_start player jack-play "$session_work/sine.wav"
    for _ in $(seq 1 100); do
        [ "$(jack_lsp 2>/dev/null | grep -c '^jack-play')" -ge 2 ] && break
        sleep 0.05
    done
    inputs=($(jack_lsp | grep "^$client:" | grep -i in))
    outputs=($(jack_lsp | grep "^$client:" | grep -i out | grep -v -i level || true))
    player=($(jack_lsp | grep '^jack-play'))
    if [ "${#inputs[@]}" -ne 2 ] || [ "${#outputs[@]}" -ne 2 ]; then
        echo "jalv shows ports ${inputs[*]} / ${outputs[*]}"
        return 1
    fi
    for c in 0 1; do
        jack_disconnect "${player[c]}" "system:playback_$((c + 1))" 2>/dev/null || true
        jack_connect "${player[c]}" "${inputs[c]}"
    done
}

jalv_record() {
    local recorder ports=()
    sleep 0.5
    jack-record -n 2 -t 3 "$session_work/$1.wav" >/dev/null 2>&1 &
    recorder=$!
    for _ in $(seq 1 100); do
        ports=($(jack_lsp | grep "^jack-record-$recorder:" || true))
        [ "${#ports[@]}" -ge 2 ] && break
        sleep 0.02
    done
    jack_connect "${outputs[0]}" "${ports[0]}"
    jack_connect "${outputs[1]}" "${ports[1]}"
    wait "$recorder"
    # The recording starts before its connections, which a loaded machine
    # may make late: the second kept starts a quarter of a second after the
    # silence before them.
    sox -V1 "$session_work/$1.wav" "$session_work/$1-steady.wav" silence 1 0.01 1% trim 0.25 1
    mv "$session_work/$1-steady.wav" "$session_work/$1.wav"
    [ "$(soxi -V1 -D "$session_work/$1.wav")" = 1.000000 ] || { echo "jalv_record: $1: no second of sound in the recording"; return 1; }
}

jalv_plays_as_render() {
    local name=$1 render=$2 played rendered
    shift 2
    jalv_record "$name"
    "$render" "$session_work/sine.wav" "$session_work/$name-render.wav" "$@" --bits 32 >/dev/null
    sox -V1 "$session_work/$name-render.wav" "$session_work/$name-render-steady.wav" trim 1 1
    played=$(rms "$session_work/$name.wav"); rendered=$(rms "$session_work/$name-render-steady.wav")
    echo "$name: RMS $played in jalv, $rendered from tavik-render $*"
    awk -v p="$played" -v r="$rendered" 'BEGIN { exit !(r > 0 && p / r > 0.98 && p / r < 1.02) }'
}

rms() { sox -V1 "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'; }
