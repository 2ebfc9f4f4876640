# standalone-zoom.sh: sourced after virtual-session.sh by the scripts that
# measure the Standalone app's editor: finds the app, and chooses a zoom the
# way a user does.
#
#   session_standalone_app BUILD_DIR   prints the path of the Standalone app
#                                      built there, or fails
#   session_click_editor X Y [PAUSE]   clicks at a point of the editor, given
#                                      in its own units at 100 %
#   session_choose_200_percent [PAUSE] a click on the zoom button, then on the
#                                      list's "200%" row; fails unless the
#                                      window grew

# The editor's size, and where the zoom button and the list's "200%" row lie
# in it: the button at (9, 10, 22, 22); the list at (25, 10, 80, 220), whose
# six rows share its height less 17 units at the top and bottom.
editor_width=656
editor_height=460
zoom_button=(20 21)
row_200=(65 197)

session_standalone_app() {
    local app="$1/host/Tavik_artefacts/Release/Standalone/Tavik"
    [ -x "$app" ] || { echo "$(basename "$0"): no Standalone app at $app" >&2; return 1; }
    echo "$app"
}

# The window's frame and title bar lie above and around the editor.
session_click_editor() {
    local geometry width height left top
    geometry="$(xdotool getwindowgeometry --shell "$session_window")"
    width="$(sed -n 's/^WIDTH=//p' <<<"$geometry")"
    height="$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
    left=$(( (width - editor_width) / 2 ))
    top=$(( height - editor_height - left ))
    xdotool mousemove --window "$session_window" $((left + $1)) $((top + $2)) click 1
    sleep "${3:-0.5}"
}

session_choose_200_percent() {
    session_click_editor "${zoom_button[@]}" "${1:-0.5}"
    session_click_editor "${row_200[@]}" "${1:-0.5}"
    local width
    width="$(xdotool getwindowgeometry --shell "$session_window" | sed -n 's/^WIDTH=//p')"
    [ "$width" -ge $(( 2 * editor_width )) ] ||
        { echo "the window did not grow to 200 % (width $width)" >&2; return 1; }
}
