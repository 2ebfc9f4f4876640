#!/bin/sh
# Removes what install.sh installed for the user who runs it, and the folders
# it made where they are left empty. Settings the app saved
# (~/.config/Tavik.settings) and presets a host saved beside the factory
# presets stay.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
share="$HOME/.local/share"

for preset in "$here/vst3-presets/"*.vstpreset; do
    rm -f "$HOME/.vst3/presets/Orvalmere/Tavik/$(basename "$preset")"
done

rm -rf "$HOME/.vst3/Tavik.vst3" "$HOME/.lv2/Tavik.lv2"
rm -f "$HOME/.clap/Tavik.clap" "$HOME/.local/bin/Tavik" "$HOME/.local/bin/tavik-render" \
      "$share/applications/tavik.desktop" "$share/icons/hicolor/256x256/apps/tavik.png" \
      "$share/man/man1/Tavik.1.gz" "$share/man/man1/tavik-render.1.gz"

# Relative paths, so that rmdir -p stops at the home folder.
cd "$HOME"
for folder in .vst3/presets/Orvalmere/Tavik .vst3 .clap .lv2 .local/bin .local/share/applications \
              .local/share/icons/hicolor/256x256/apps .local/share/man/man1; do
    [ -d "$folder" ] && rmdir -p --ignore-fail-on-non-empty "$folder"
done
echo "Removed Tavik from $HOME."
