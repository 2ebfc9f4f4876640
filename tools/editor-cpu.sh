#!/usr/bin/env bash
# editor-cpu.sh BUILD_DIR [SECONDS] [RUNS]
# The editor's cost end to end: the Standalone app on a virtual display with
# JACK's dummy backend and the demo playing through it, its whole process's CPU
# time (all threads, the transfer of the picture to the display server
# included) over SECONDS (default 6) as a share of one core, at 100 % and
# 200 % zoom. Each run starts a fresh session; RUNS (default 5) runs per zoom
# give the fastest / median / slowest. Beside it the median share of the app's
# message thread alone (the editor's updates and paints and the framework's
# dispatch of them, without its timer and audio threads), of the framework's
# timer thread (which hands every timer round to the message thread), of the
# display server, and how often the app's threads were switched out each second (on
# a virtual machine each switch is costly; the framework's timer rounds and
# the audio callbacks make most of them, whatever the editor paints).
#
# 200 % is chosen the way a user chooses it: a click on the zoom button, then
# on the list's "200%" row.
#
# The display is Xvfb, which reports no refresh rate. With TAVIK_DISPLAY_HZ=60
# it is instead an X server whose mode refreshes at 60 Hz, as most desktops'
# displays do (tools/virtual-session.sh).
set -euo pipefail
source "$(dirname "$0")/virtual-session.sh"
source "$(dirname "$0")/standalone-zoom.sh"

build_dir="$(cd "$1" && pwd)"
seconds="${2:-6}"
runs="${3:-5}"
app="$(session_standalone_app "$build_dir")"

ticks_per_second="$(getconf CLK_TCK)"

# CPU ticks (user + system) of a process so far.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# CPU ticks of a process's main thread, its message thread, so far.
main_thread_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/task/$1/stat"
}

# Nanoseconds the framework's timer thread of a process has run so far, as
# the scheduler counts them: the thread runs hundreds of times a second for a
# few microseconds each, which sampling by clock ticks mostly misses.
timer_thread_nanoseconds() {
    local task
    for task in "/proc/$1"/task/*; do
        if [ "$(cat "$task/comm" 2>/dev/null)" = "JUCE Timer" ]; then
            awk '{ print $1 }' "$task/schedstat"
            return
        fi
    done
    echo 0
}

# Times the threads of a process have been switched out so far, waiting or
# preempted.
thread_switches() {
    cat "/proc/$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# One run: a fresh session at a zoom; prints the app's, its message thread's,
# its timer thread's and the display server's CPU share in percent of one
# core, and the app's thread switches per second.
measure_once() (
    session_begin
    session_write_standalone_settings
    session_start_jack
    session_start_display 1600x1200
    session_start app "$app"
    app_pid="$session_last_pid"
    session_wait_for_window '^Tavik$'
    sleep 1

    if [ "$1" = 200 ]; then
        session_choose_200_percent || exit 1
    fi

    # The demo lasts a few seconds: queue it often enough to cover the run.
    session_play_demo "$build_dir" $(( seconds / 4 + 3 ))
    sleep 1

    local app_start main_start timer_start display_start switches_start
    local app_end main_end timer_end display_end switches_end
    app_start="$(cpu_ticks "$app_pid")"
    main_start="$(main_thread_ticks "$app_pid")"
    timer_start="$(timer_thread_nanoseconds "$app_pid")"
    display_start="$(cpu_ticks "$session_display_pid")"
    switches_start="$(thread_switches "$app_pid")"
    sleep "$seconds"
    app_end="$(cpu_ticks "$app_pid")"
    main_end="$(main_thread_ticks "$app_pid")"
    timer_end="$(timer_thread_nanoseconds "$app_pid")"
    display_end="$(cpu_ticks "$session_display_pid")"
    switches_end="$(thread_switches "$app_pid")"

    awk -v a=$((app_end - app_start)) -v m=$((main_end - main_start)) -v n=$((timer_end - timer_start)) \
        -v d=$((display_end - display_start)) -v w=$((switches_end - switches_start)) -v s="$seconds" -v t="$ticks_per_second" \
        'BEGIN { printf "%.1f %.1f %.1f %.1f %.0f\n", 100 * a / (s * t), 100 * m / (s * t), 100 * n / (s * 1e9), 100 * d / (s * t), w / s }'
)

# Fastest / median / slowest of a list of numbers, and the median alone.
spread() {
    sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                        printf "%5.1f %% / %5.1f %% / %5.1f %%", v[1], m, v[NR] }'
}

median_of() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

goal_for() { [ "$1" = 200 ] && echo 12 || echo 5; }

if [ -n "${TAVIK_DISPLAY_HZ:-}" ]; then
    display_kind="a virtual display refreshing at $TAVIK_DISPLAY_HZ Hz"
else
    display_kind="Xvfb (no refresh rate: the window's frame timer runs at 100 Hz)"
fi
echo "Standalone app with the demo playing on $display_kind, CPU share of one core over $seconds s, $runs runs per zoom"
printf '%-6s %-27s %-12s %-16s %-14s %-16s %s\n' zoom 'app: fastest / median / slowest' goal 'message thread' 'timer thread' 'display server' 'switches/s (medians)'
# Column N of the runs' lines (one per run, as measure_once prints them).
column_of_runs() {
    printf '%s' "$runs_lines" | awk -v n="$1" 'NF { print $n }'
}

for zoom in 100 200; do
    runs_lines=""
    for _ in $(seq 1 "$runs"); do
        runs_lines+="$(measure_once "$zoom")"$'\n'
    done
    app_summary="$(column_of_runs 1 | spread)"
    median="$(column_of_runs 1 | median_of)"
    goal="$(goal_for "$zoom")"
    verdict="$(awk -v m="$median" -v g="$goal" 'BEGIN { print (m <= g) ? "met" : "NOT MET" }')"
    printf '%3s %%  %s   <= %2s %% %-7s %5.1f %%          %5.1f %%        %5.1f %%          %5.0f\n' "$zoom" "$app_summary" \
        "$goal" "$verdict" "$(column_of_runs 2 | median_of)" "$(column_of_runs 3 | median_of)" \
        "$(column_of_runs 4 | median_of)" "$(column_of_runs 5 | median_of)"
done
