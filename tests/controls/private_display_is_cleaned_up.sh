#!/bin/sh
# A GUI test killed by its runner must not leave its private X server behind:
# runs the display wrapper around a program that only waits, ends the wrapper
# with each signal a time-out may send, and checks that the server is gone
# and its lock file removed.
set -u
wrapper="$(dirname "$0")/run_with_display.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

for signal in TERM KILL; do
    env -u DISPLAY "$wrapper" sh -c 'echo "$$ $DISPLAY" > "$1.tmp" && mv "$1.tmp" "$1" && exec sleep 120' - "$work/started" &
    wrapper_pid=$!

    tries=0
    while [ ! -s "$work/started" ] && [ "$tries" -lt 200 ]; do
        tries=$((tries + 1))
        sleep 0.05
    done
    read -r program display < "$work/started" 2>/dev/null
    rm -f "$work/started"
    if [ -z "${display:-}" ]; then
        echo "FAIL ($signal): the wrapper never started its program"
        failures=$((failures + 1))
        kill -KILL "$wrapper_pid" 2>/dev/null
        continue
    fi

    kill "-$signal" "$wrapper_pid"
    wait "$wrapper_pid" 2>/dev/null

    # The server needs a moment to see its signal and remove its lock.
    number=${display#:}
    tries=0
    while { [ -e "/tmp/.X${number}-lock" ] || pgrep -f "Xvfb $display " > /dev/null || kill -0 "$program" 2>/dev/null; } && [ "$tries" -lt 100 ]; do
        tries=$((tries + 1))
        sleep 0.05
    done

    if pgrep -f "Xvfb $display " > /dev/null; then
        echo "FAIL ($signal): Xvfb $display still runs"
        failures=$((failures + 1))
        pkill -f "Xvfb $display "
    elif [ -e "/tmp/.X${number}-lock" ]; then
        echo "FAIL ($signal): the lock file of $display is left behind"
        failures=$((failures + 1))
    elif kill -0 "$program" 2>/dev/null; then
        echo "FAIL ($signal): the program outlived its wrapper"
        failures=$((failures + 1))
        kill -KILL "$program"
    else
        echo "ok ($signal): $display stopped"
    fi
done

[ "$failures" -eq 0 ]
