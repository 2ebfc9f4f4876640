#!/usr/bin/env bash
# Sets up a fresh machine with what the build needs, builds the plug-in
# formats and tavik-render only (no tests or benchmarks: tools/test.sh builds
# those), installs them into the user's plug-in folders and renders the demo to
# tavik-demo.wav. tools/uninstall.sh removes what it installed.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh build
build_dir="${TAVIK_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --parallel "$(nproc)"

source tools/user-install.sh
for entry in "${tavik_user_install[@]}"; do
    source_path="$build_dir/${entry%%|*}" destination=${entry#*|}
    mkdir -p "$(dirname "$destination")"
    rm -rf "$destination"
    cp -R "$source_path" "$destination"
done

echo "Installed Tavik.vst3 to ~/.vst3 (its factory presets to ~/.vst3/presets/Orvalmere/Tavik), Tavik.clap to ~/.clap," \
     "Tavik.lv2 to ~/.lv2, Tavik and tavik-render to ~/.local/bin"

"$build_dir/tools/render/tavik-render" --demo tavik-demo.wav
echo "Rendered the demo to $(pwd)/tavik-demo.wav"
