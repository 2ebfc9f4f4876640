#!/usr/bin/env bash
# zoom_in_hosts.sh jalv|vst3|standalone|clap ARTEFACTS_DIR [VST3_OR_CLAP_WINDOW_HOST]
# zoom_in_hosts.sh wine-vst3|wine-standalone WINDOWS_BUILD_DIR
# zoom_in_hosts.sh qemu-standalone AARCH64_ARTEFACTS_DIR
#
# Opens Tavik's editor in a real host on a virtual display and chooses zoom
# levels in the editor's own list with real pointer clicks. After each choice
# it checks what a user would see: the editor is 656 x 460 times the zoom, the
# host's top-level window holds all of it, and on a screenshot of that window
# the bottom-right knob, and the editor as a whole, are drawn where they belong
# at that size (they match what the screenshot at 100 % showed, scaled). In the
# Standalone app the window also keeps its
# top-left corner, and its JACK client carries the product's name. Prints the
# sizes it measured.
#
# The wine- modes do the same with the Windows build under Wine: the Windows
# VST3 in the window host built for Windows, and the Windows Standalone app.
# The qemu mode does it with the aarch64 Standalone app under user-mode
# emulation, without audio: the aarch64 app is no client of the machine's
# x86-64 JACK server.
# With TAVIK_ZOOM_COMPARE_WITH naming a picture of the editor at 100 % (the
# editor-reference.png that TAVIK_ZOOM_SHOTS collects from another run), the
# editor at 100 % must match it, as a whole and in the output knob.
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/virtual-session.sh"

mode="$1"
artefacts="$(cd "$2" && pwd)"

session_begin
case "$mode" in
    wine-*)
        source "$here/../windows/wine-session.sh"
        windows_build="$artefacts"
        artefacts="$windows_build/host/Tavik_artefacts/Release"
        wine_begin "$windows_build" ;;
    qemu-*)
        export JACK_NO_START_SERVER=1 ;;
    *)
        session_start_jack ;;
esac
session_start_display 2048x1600
# A window manager, as on any desktop: it is what applies a host window's
# size hints when the host asks for a smaller window.
session_start wm openbox
sleep 0.5

case "$mode" in
    jalv)
        export LV2_PATH="$artefacts/LV2"
        session_start host jalv.gtk3 https://orvalmere.com/plugins/tavik
        title='^Tavik$'
        zooms=(150 100) ;;
    vst3)
        session_start host "$3" "$artefacts/VST3/Tavik.vst3"
        title='^Tavik VST3 host$'
        zooms=(150 200 100) ;;
    clap)
        session_start host "$3" "$artefacts/CLAP/Tavik.clap"
        title='^Tavik CLAP host$'
        zooms=(150 200 100) ;;
    standalone)
        session_write_standalone_settings
        session_start host "$artefacts/Standalone/Tavik"
        title='^Tavik$'
        zooms=(150 200 100) ;;
    wine-vst3)
        session_start host "$wine_program" "$windows_build/tests/windows/tavik_vst3_window_host.exe" \
            "$(wine_path "$artefacts/VST3/Tavik.vst3/Contents/x86_64-win/Tavik.vst3")"
        title='^Tavik VST3 host$'
        zooms=(150 200 100) ;;
    wine-standalone)
        session_start host "$wine_program" "$artefacts/Standalone/Tavik.exe"
        title='^Tavik$'
        zooms=(150 200 100) ;;
    qemu-standalone)
        session_write_standalone_settings
        session_start host "${TAVIK_QEMU_AARCH64:-qemu-aarch64-static}" "$artefacts/Standalone/Tavik"
        title='^Tavik$'
        zooms=(150 100) ;;
    *)
        echo "zoom_in_hosts: the host is jalv, vst3, standalone, clap, wine-vst3, wine-standalone or qemu-standalone" >&2; exit 2 ;;
esac

# Some hosts make their window anew while the plug-in's editor opens: look
# again once things have settled. Wine takes longer to start a program, and
# an emulated one takes longer to paint too.
window_seconds=10 editor_seconds=10 click_seconds=0.4
[[ "$mode" = wine-* ]] && window_seconds=40
[[ "$mode" = qemu-* ]] && window_seconds=60 editor_seconds=30 click_seconds=2
session_wait_for_window "$title" "$window_seconds"
sleep 1.5
session_wait_for_window "$title"
top="$session_window"
shots="$session_work/shots"
mkdir -p "$shots"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Absolute position and size of an X window: "X Y W H".
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# n * percent / 100, rounded down.
scaled() { echo $(( $1 * $2 / 100 )); }

# Sets ex ey (the editor's absolute top-left) and ew eh (the size of the
# area the host gives it) and returns non-zero while the editor is not at
# `percent` yet. The plug-in formats draw the editor in an X window of their
# own inside the host's window, found at 100 % by its size; the Standalone app
# draws it at the bottom of its own window, inside the window's thin border.
# Under Wine a child window has no X window of its own: there the editor is
# at the bottom of the host's window too, which the window host fills with it.
find_editor() {
    local percent="$1" width height
    width=$(scaled 656 "$percent"); height=$(scaled 460 "$percent")
    if [[ "$mode" = *standalone ]] || [[ "$mode" = wine-* ]]; then
        read -r tx ty tw th < <(geometry "$top")
        local border=$(( (tw - width) / 2 ))
        [ "$border" -ge 0 ] && [ "$border" -le 2 ] && [ $((tw - width)) -eq $((2 * border)) ] || return 1
        ex=$((tx + border)); ey=$((ty + th - border - height)); ew=$width; eh=$height
        return 0
    fi
    if [ -z "${editor_window:-}" ]; then
        editor_window=$(xwininfo -tree -id "$top" | awk -v size="${width}x${height}+" 'index($0, size) {id = $1} END {print id}')
        [ -n "$editor_window" ] || return 1
    fi
    if ! xwininfo -id "$editor_window" > /dev/null 2>&1; then
        editor_window=""   # the host made the window anew
        return 1
    fi
    read -r ex ey ew eh < <(geometry "$editor_window")
    [ "$ew" -eq "$width" ] && [ "$eh" -eq "$height" ] && return 0
    # A host may keep a window that the user could resize at its larger
    # size when the editor asks for a smaller one.
    [ "$mode" = jalv ] && [ "$ew" -ge "$width" ] && [ "$eh" -ge "$height" ] && [ "$percent" -lt "$current" ]
}

wait_for_editor() {
    for _ in $(seq 1 $(( editor_seconds * 10 ))); do
        find_editor "$1" && return 0
        sleep 0.1
    done
    return 1
}

# A click at a point given in the editor's own 656 x 460 coordinates.
click_editor() {
    xdotool mousemove "$((ex + $(scaled "$1" "$3")))" "$((ey + $(scaled "$2" "$3")))"
    sleep 0.2
    xdotool click 1
    sleep "$click_seconds"
}

# A part of the editor (x y w h in its own coordinates) cut from a screenshot
# of the host's top-level window and scaled back to its size at 100 %.
editor_part() {
    local percent="$1" x="$2" y="$3" w="$4" h="$5" out="$6" shot="$shots/window-$1.png"
    read -r tx ty _ _ < <(geometry "$top")
    [ -e "$shot" ] || import -window "$top" "$shot"
    convert "$shot" -crop "$(scaled "$w" "$percent")x$(scaled "$h" "$percent")+$((ex - tx + $(scaled "$x" "$percent")))+$((ey - ty + $(scaled "$y" "$percent")))" \
            +repage -resize "${w}x${h}!" "$out"
}

# Root-mean-square difference of two pictures, 0 to 1.
difference() {
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}

if [ "$mode" = standalone ]; then
    ports=$(jack_lsp 2>/dev/null || true)
    grep -q '^Tavik:' <<<"$ports" || fail "the app's JACK client is not named Tavik: $(tr '\n' ' ' <<<"$ports")"
fi

# True when the host's top-level window holds the whole area of the editor.
host_holds_editor() {
    read -r tx ty tw th < <(geometry "$top")
    [ "$ex" -ge "$tx" ] && [ "$ey" -ge "$ty" ] && [ $((ex + ew)) -le $((tx + tw)) ] && [ $((ey + eh)) -le $((ty + th)) ]
}

# A loaded machine may show the editor before the host's window has grown to
# hold it: wait for both.
current=100
for attempt in $(seq 1 100); do
    wait_for_editor 100 || { echo "FAIL: no 656 x 460 editor in the host's window"; exit 1; }
    host_holds_editor && break
    [ "$attempt" -lt 100 ] || { echo "FAIL: 100%: the host's window (${tw}x${th} at +${tx}+${ty}) does not hold the whole editor (${ew}x${eh} at +${ex}+${ey})"; exit 1; }
    sleep 0.1
done
read -r x0 y0 w0 h0 < <(geometry "$top")
echo "100%: host window ${w0}x${h0} at +${x0}+${y0}"
editor_part 100 597 402 48 48 "$shots/knob-reference.png"
editor_part 100 0 0 656 460 "$shots/editor-reference.png"

if [ -n "${TAVIK_ZOOM_COMPARE_WITH:-}" ]; then
    # Font rasterisers differ between platforms; anything missing or out of
    # place differs far more.
    other="$TAVIK_ZOOM_COMPARE_WITH"
    convert "$other" -crop 48x48+597+402 +repage "$shots/knob-other.png"
    knob_difference=$(difference "$shots/knob-other.png" "$shots/knob-reference.png")
    editor_difference=$(difference "$other" "$shots/editor-reference.png")
    echo "100%: RMSE against $(basename "$(dirname "$other")")/$(basename "$other"): output knob $knob_difference, whole editor $editor_difference"
    awk -v d="$knob_difference" 'BEGIN {exit !(d != "" && d < 0.08)}' \
        || fail "100%: the output knob is not where it is on the other picture"
    awk -v d="$editor_difference" 'BEGIN {exit !(d != "" && d < 0.05)}' \
        || fail "100%: the editor is not the editor on the other picture"
    # An emulated build draws with the same fonts and the same code, so it is
    # held to what the editor's picture tests allow: 2/255 in any channel.
    if [[ "$mode" = qemu-* ]]; then
        largest=$(convert "$other" "$shots/editor-reference.png" -compose difference -composite -format '%[fx:round(255*maxima)]' info:)
        echo "100%: largest difference from the other picture in any channel: $largest/255"
        [ "$largest" -le 2 ] || fail "100%: the editor differs from the other picture by $largest/255 in places"
    fi
fi

for zoom in "${zooms[@]}"; do
    case "$zoom" in 100) index=1 ;; 150) index=3 ;; 200) index=5 ;; esac

    # The zoom button, then the row of the choice in the list beside it.
    choose_zoom() {
        click_editor 20 21 "$current"
        click_editor 65 $((10 + (220 * (2 * index + 1)) / 12)) "$current"
    }
    choose_zoom
    if ! wait_for_editor "$zoom"; then
        # A loaded machine may open the list after the click meant for its
        # row: close what is open and choose once more, waiting longer.
        echo "$zoom%: not taken at the first try; choosing again"
        xdotool key Escape
        sleep 1
        click_seconds=$(awk -v s="$click_seconds" 'BEGIN { print 4 * s }') choose_zoom
    fi
    if ! wait_for_editor "$zoom"; then
        fail "$zoom%: the editor did not become $(scaled 656 "$zoom") x $(scaled 460 "$zoom")"
        break
    fi
    current="$zoom"
    sleep 0.5

    holds=yes
    host_holds_editor || holds=no
    width=$(scaled 656 "$zoom"); height=$(scaled 460 "$zoom")
    echo "$zoom%: editor ${width}x${height} at +${ex}+${ey} in an area of ${ew}x${eh}, host window ${tw}x${th} at +${tx}+${ty}"
    [ "$holds" = yes ] || fail "$zoom%: the host's window does not hold the whole editor"

    rm -f "$shots/window-$zoom.png"
    editor_part "$zoom" 597 402 48 48 "$shots/knob-$zoom.png"
    editor_part "$zoom" 0 0 656 460 "$shots/editor-$zoom.png"
    knob_difference=$(difference "$shots/knob-reference.png" "$shots/knob-$zoom.png")
    editor_difference=$(difference "$shots/editor-reference.png" "$shots/editor-$zoom.png")
    echo "$zoom%: RMSE against 100 %: output knob $knob_difference, whole editor $editor_difference"
    awk -v d="$knob_difference" 'BEGIN {exit !(d != "" && d < 0.08)}' \
        || fail "$zoom%: the output knob is not where it belongs on the screenshot"
    awk -v d="$editor_difference" 'BEGIN {exit !(d != "" && d < 0.035)}' \
        || fail "$zoom%: the editor on the screenshot is not the editor at 100 %, scaled"

    if [[ "$mode" = *standalone ]] && { [ "$tx" -ne "$x0" ] || [ "$ty" -ne "$y0" ]; }; then
        fail "$zoom%: the window moved from +${x0}+${y0} to +${tx}+${ty}"
    fi
done

if [ -n "${TAVIK_ZOOM_SHOTS:-}" ]; then
    mkdir -p "$TAVIK_ZOOM_SHOTS"
    cp "$shots"/*.png "$TAVIK_ZOOM_SHOTS"/
fi

[ "$failures" -eq 0 ] && echo "zoom in $mode: all checks passed"
[ "$failures" -eq 0 ]
