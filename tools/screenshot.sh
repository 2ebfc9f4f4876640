#!/usr/bin/env bash
# screenshot.sh standalone|lv2 BUILD_DIR OUTPUT.png
# Opens the editor on a virtual display with JACK's dummy backend and saves a
# picture of its window: in the Standalone app, with the demo playing through
# it so that the display moves, or in the LV2 host jalv.gtk3. Nothing of the
# user's own settings is touched.
set -euo pipefail
source "$(dirname "$0")/virtual-session.sh"

mode="$1"
build_dir="$(cd "$2" && pwd)"
output="$(realpath -m "$3")"
artefacts="$build_dir/host/Tavik_artefacts/Release"

session_begin
session_write_standalone_settings
session_start_jack
session_start_display

case "$mode" in
    standalone)
        session_start app "$artefacts/Standalone/Tavik"
        title='^Tavik$' ;;
    lv2)
        export LV2_PATH="$artefacts/LV2"
        session_start jalv jalv.gtk3 https://orvalmere.com/plugins/tavik
        title='Tavik' ;;
    *)
        echo "screenshot: the mode is standalone or lv2" >&2; exit 2 ;;
esac

session_wait_for_window "$title"

if [ "$mode" = standalone ]; then
    # Play the demo into the app's inputs and take the picture while it sounds.
    sleep 1
    session_play_demo "$build_dir"
fi
sleep 2.5

import -window "$session_window" "$output"
echo "saved $output"
