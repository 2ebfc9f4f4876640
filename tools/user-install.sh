# user-install.sh: sourced by tools/install.sh and tools/uninstall.sh. What
# install.sh copies from a build folder into the user's home, one
# "SOURCE|DESTINATION" a line (SOURCE relative to the build folder), so that
# uninstall.sh removes exactly that.
tavik_user_install=(
    "host/Tavik_artefacts/Release/VST3/Tavik.vst3|$HOME/.vst3/Tavik.vst3"
    "host/Tavik_artefacts/Release/VST3 Presets|$HOME/.vst3/presets/Orvalmere/Tavik"
    "host/Tavik_artefacts/Release/CLAP/Tavik.clap|$HOME/.clap/Tavik.clap"
    "host/Tavik_artefacts/Release/LV2/Tavik.lv2|$HOME/.lv2/Tavik.lv2"
    "host/Tavik_artefacts/Release/Standalone/Tavik|$HOME/.local/bin/Tavik"
    "tools/render/tavik-render|$HOME/.local/bin/tavik-render"
)
