#!/usr/bin/env bash
# editor-instructions.sh BUILD_DIR [SECONDS]
# The editor's work per frame in the running Standalone app, counted in
# instructions, which do not move with the machine's load: the app runs under
# Callgrind on a virtual display with JACK's dummy backend and the demo
# playing through it, and over SECONDS (default 20) of it the instructions of
# the window's paints (all of the editor's painting, the peer's clearing and
# the hand-over to the display server) and of the editor's ticks are counted,
# at 100 % and 200 % zoom. The app runs many times slower under Callgrind, so
# it paints fewer frames; the work per frame is what counts.
#
# The tick has the window paint what it repainted before it returns, so most
# paints run inside a tick; the rest run in the framework's frame rounds. Both
# are collected, so that no paint is counted inside a collection toggled off,
# and a tick's own count leaves out the paints it asked for.
#
# Instructions are not time: work that misses the caches costs more per
# instruction in the app than in a benchmark. The time that counts is
# tools/editor-cpu.sh's.
set -euo pipefail
source "$(dirname "$0")/virtual-session.sh"
source "$(dirname "$0")/standalone-zoom.sh"

build_dir="$(cd "$1" && pwd)"
seconds="${2:-20}"
app="$(session_standalone_app "$build_dir")"
command -v valgrind >/dev/null || { echo "editor-instructions: valgrind is missing (tools/setup.sh installs it)" >&2; exit 1; }

paint_function='juce::LinuxComponentPeer::LinuxRepaintManager::performAnyPendingRepaintsNow()'
tick_function='TavikAudioProcessorEditor::timerCallback()'
# The tick's way to a paint, and the framework's frame round, its other one.
tick_paint_function='juce::LinuxComponentPeer::performAnyPendingRepaintsNow()'
frame_function='juce::LinuxComponentPeer::LinuxVBlankManager::timerCallback()'

# Calls of a function and their inclusive instructions, summed over every
# place that calls it, from a Callgrind output file.
calls_and_cost() {
    local id
    id="$(grep -m1 -o "fn=([0-9]*) ${2//[()]/.}" "$1" | grep -o '([0-9][0-9]*)' | head -n 1 || true)"
    [ -n "$id" ] || { echo "0 0"; return; }
    awk -v id="cfn=$id" 'index ($0, id) == 1 && (length ($0) == length (id) || substr ($0, length (id) + 1, 1) == " ") {
                             getline; split ($1, c, "="); calls += c[2]; getline; cost += $2 }
                         END { printf "%d %.0f\n", calls, cost }' "$1"
}

# One run at a zoom; prints the paints, instructions per paint, the ticks and
# instructions per tick.
measure_once() (
    session_begin
    session_write_standalone_settings
    session_start_jack
    session_start_display 1600x1200
    local out="$session_work/callgrind.out"
    session_start app valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
        --toggle-collect="$frame_function" --toggle-collect="$tick_function" "$app"
    local app_pid="$session_last_pid"
    session_wait_for_window '^Tavik$' 60   # Callgrind starts the app slowly
    sleep 5

    [ "$1" = 200 ] && { session_choose_200_percent 2 || exit 1; sleep 3; }

    session_play_demo "$build_dir" $(( seconds / 3 + 4 ))
    sleep 3
    callgrind_control --zero "$app_pid" >/dev/null 2>&1
    sleep "$seconds"
    callgrind_control --dump "$app_pid" >/dev/null 2>&1
    sleep 2

    # The dump on request goes to a numbered file beside the named one.
    local dump
    dump="$(ls -t "$out".* | head -n 1)"
    read -r paints paint_cost < <(calls_and_cost "$dump" "$paint_function")
    read -r ticks tick_cost < <(calls_and_cost "$dump" "$tick_function")
    read -r _ tick_paint_cost < <(calls_and_cost "$dump" "$tick_paint_function")
    tick_cost=$(( tick_cost - tick_paint_cost ))
    [ "$paints" -gt 0 ] && [ "$ticks" -gt 0 ] || { echo "editor-instructions: no paints or ticks counted" >&2; exit 1; }
    awk -v p="$paints" -v pc="$paint_cost" -v t="$ticks" -v tc="$tick_cost" \
        'BEGIN { printf "%d %.2f %d %.2f\n", p, pc / p / 1e6, t, tc / t / 1e6 }'
)

echo "Standalone app under Callgrind with the demo playing, $seconds s per zoom"
printf '%-6s %-28s %s\n' zoom 'window paint: count, M instr' 'editor tick: count, M instr'
for zoom in 100 200; do
    read -r paints per_paint ticks per_tick < <(measure_once "$zoom")
    printf '%3s %%  %6d  %8.2f M each         %6d  %6.2f M each\n' "$zoom" "$paints" "$per_paint" "$ticks" "$per_tick"
done
