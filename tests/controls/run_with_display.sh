#!/bin/sh
# Runs a GUI test program. The framework needs an X display for desktop
# windows, so without one the program gets a private virtual X server.
#
# The server takes a display number from 100 up, never :0: a framework program
# without DISPLAY connects to :0, and other test programs running at the same
# time must not find (and lose) one of these private servers there. A number
# that another server holds makes Xvfb exit at once, and the next is tried.
#
# The server never outlives this script: it is asked to stop when the script
# ends, is interrupted or terminated (a test runner's time-out), and the kernel
# stops it when the script is killed outright.
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi

# The server writes its number to the ready file once it accepts connections;
# a server that could not take the number exits without writing it.
ready_file=$(mktemp)
start=$((100 + $$ % 400))
number=""
for offset in $(seq 0 60); do
    candidate=$((start + offset))
    [ -e "/tmp/.X${candidate}-lock" ] && continue
    : > "$ready_file"
    setpriv --pdeathsig TERM Xvfb ":$candidate" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready_file" 2>/dev/null &
    server=$!
    tries=0
    while kill -0 "$server" 2>/dev/null && [ ! -s "$ready_file" ] && [ "$tries" -lt 200 ]; do
        tries=$((tries + 1))
        sleep 0.05
    done
    if [ -s "$ready_file" ] && kill -0 "$server" 2>/dev/null; then
        number="$candidate"
        break
    fi
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
done
rm -f "$ready_file"

if [ -z "$number" ]; then
    echo "run_with_display: could not start Xvfb" >&2
    exit 1
fi

stop_all() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
}
trap 'stop_all; exit 143' TERM
trap 'stop_all; exit 130' INT
trap 'stop_all; exit 129' HUP

# The program runs in the background so that a signal reaches the traps at
# once; it too is stopped if the script is killed.
DISPLAY=":$number" setpriv --pdeathsig TERM "$@" &
program=$!
wait "$program"
status=$?
program=""

stop_all
exit "$status"
