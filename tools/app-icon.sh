#!/usr/bin/env bash
# app-icon.sh ARTWORK_DIR OUTPUT.png [OUTPUT.ico]
# Makes the app's 256 x 256 icon from the editor's artwork (a build's
# resources/artwork): the XY pad's handle on the window's background. No time
# chunks, so the same artwork gives the same bytes. With OUTPUT.ico, also the
# Windows icon file, at 256, 48, 32 and 16 pixels. The Linux menu entry, the
# Windows app and the Windows installer all show it.
set -euo pipefail
[ "$#" -eq 2 ] || [ "$#" -eq 3 ] || { echo "usage: app-icon.sh ARTWORK_DIR OUTPUT.png [OUTPUT.ico]" >&2; exit 2; }
artwork="$1"
for image in bg_window_fond.png btn_tavik_handle@2x.png; do
    [ -f "$artwork/$image" ] || { echo "app-icon: $artwork/$image is missing: build the artwork first" >&2; exit 1; }
done
mkdir -p "$(dirname "$2")"
convert "$artwork/bg_window_fond.png" -gravity center -crop 560x560+0+0 +repage -resize 256x256 \
        \( "$artwork/btn_tavik_handle@2x.png" -resize 208x208 \) -gravity center -composite \
        -strip -define png:exclude-chunks=date,time "$2"
if [ "$#" -eq 3 ]; then
    mkdir -p "$(dirname "$3")"
    convert "$2" -define icon:auto-resize=256,48,32,16 "$3"
fi
