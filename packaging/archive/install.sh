#!/bin/sh
# Installs Tavik for the user who runs it: the plug-ins into ~/.vst3, ~/.clap
# and ~/.lv2, where hosts look by default, the VST3's factory presets into
# ~/.vst3/presets/Orvalmere/Tavik, the Standalone app and tavik-render into
# ~/.local/bin, and the menu entry, icon and manual pages under ~/.local/share.
# Run it again to replace an installed copy; uninstall.sh removes it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
share="$HOME/.local/share"

presets="$HOME/.vst3/presets/Orvalmere/Tavik"

mkdir -p "$HOME/.vst3" "$HOME/.clap" "$HOME/.lv2" "$HOME/.local/bin" "$share/applications" \
         "$share/icons/hicolor/256x256/apps" "$share/man/man1" "$presets"
rm -rf "$HOME/.vst3/Tavik.vst3" "$HOME/.clap/Tavik.clap" "$HOME/.lv2/Tavik.lv2"
cp -R "$here/Tavik.vst3" "$HOME/.vst3/"
cp "$here/Tavik.clap" "$HOME/.clap/"
cp -R "$here/Tavik.lv2" "$HOME/.lv2/"
cp "$here/vst3-presets/"*.vstpreset "$presets/"
cp "$here/bin/Tavik" "$here/bin/tavik-render" "$HOME/.local/bin/"
# The menu entry names the app by its full path: not every desktop session
# has ~/.local/bin on its PATH.
sed "s|^Exec=Tavik\$|Exec=$HOME/.local/bin/Tavik|" "$here/share/applications/tavik.desktop" \
    > "$share/applications/tavik.desktop"
cp "$here/share/icons/hicolor/256x256/apps/tavik.png" "$share/icons/hicolor/256x256/apps/"
cp "$here/share/man/man1/Tavik.1.gz" "$here/share/man/man1/tavik-render.1.gz" "$share/man/man1/"

echo "Installed Tavik.vst3 into $HOME/.vst3, Tavik.clap into $HOME/.clap, Tavik.lv2 into $HOME/.lv2,"
echo "Tavik and tavik-render into $HOME/.local/bin, and the menu entry into $share."
