#!/usr/bin/env bash
# Makes the Windows release packages from the Windows build
# (TAVIK_WINDOWS_BUILD_DIR, default: build-windows, which
# tools/build-windows.sh makes) into TAVIK_DIST_DIR (default: dist):
#   tavik-VERSION-windows-x64.zip        the VST3 bundle, Tavik.clap,
#                                        Tavik.exe, tavik-render.exe, a README
#                                        and the licence (LICENSE, with
#                                        Windows line ends)
#   tavik-VERSION-windows-x64-setup.exe  the installer, made by Debian's NSIS
#                                        from packaging/windows/tavik.nsi
# The version and the installer's icon come from the Linux build
# (TAVIK_BUILD_DIR, default: build). tools/package.sh runs it after the Linux
# packages; without a Windows build it says what is missing and makes
# nothing. Both are reproducible as the Linux packages are: every file's time
# is SOURCE_DATE_EPOCH (by default the time of the last commit), which the
# zip and the installer store, and the zip's members are sorted by name.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${TAVIK_BUILD_DIR:-build}"
dist_dir="$(realpath -m "${TAVIK_DIST_DIR:-dist}")"
windows_dir="${TAVIK_WINDOWS_BUILD_DIR:-build-windows}"

fail() { echo "package: $*" >&2; exit 1; }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt" 2>/dev/null)"
[ -n "$version" ] || fail "no project version in $build_dir/CMakeCache.txt: build first"
artwork="$build_dir/resources/artwork"
# The VST3's factory presets hold no machine code: the Linux build makes them.
presets="$build_dir/host/Tavik_artefacts/Release/VST3 Presets"

name="tavik-$version-windows-x64"
windows_vst3=host/Tavik_artefacts/Release/VST3/Tavik.vst3
windows_files=("$windows_vst3/Contents/x86_64-win/Tavik.vst3" host/Tavik_artefacts/Release/Standalone/Tavik.exe
               tools/render/tavik-render.exe host/Tavik_artefacts/Release/CLAP/Tavik.clap)
missing=()
for file in "${windows_files[@]}"; do
    [ -f "$windows_dir/$file" ] || missing+=("$file")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "package: skipped $name.zip: no Windows build in $windows_dir (missing: ${missing[*]});" \
         "tools/build-windows.sh makes one, TAVIK_WINDOWS_BUILD_DIR names another folder"
    echo "package: skipped $name-setup.exe: no Windows build in $windows_dir"
    exit 0
fi
[ -f "$presets/Default.vstpreset" ] || fail "$presets has no presets: build first"
for tool in zip makensis; do
    command -v "$tool" >/dev/null || fail "$tool is missing: ./tools/setup.sh installs it"
done

source tools/reproducible-packaging.sh
reproducible_begin "$(pwd)"

# The zip.
tree="$work/zip/$name"
mkdir -p "$tree"
cp -R "$windows_dir/$windows_vst3" "$windows_dir/${windows_files[1]}" "$windows_dir/${windows_files[2]}" \
      "$windows_dir/${windows_files[3]}" "$tree/"
mkdir -p "$tree/VST3 Presets"
cp "$presets/"*.vstpreset "$tree/VST3 Presets/"
sed "s/@VERSION@/$version/" packaging/windows/README.txt > "$tree/README.txt"
sed 's/$/\r/' LICENSE > "$tree/LICENSE.txt"
normalise "$tree"
rm -f "$dist_dir/$name.zip"
(cd "$work/zip" && find "$name" | sort | zip -X -q -@ "$dist_dir/$name.zip")
echo "package: $dist_dir/$name.zip"

# The installer: the same files, the licence its licence page shows, and
# the app's icon.
stage="$work/installer"
mkdir -p "$stage"
cp -R "$tree/Tavik.vst3" "$tree/Tavik.clap" "$tree/Tavik.exe" "$tree/tavik-render.exe" "$tree/LICENSE.txt" \
      "$tree/VST3 Presets" "$stage/"
# The uninstaller removes the factory presets by name, and leaves the
# presets a host saved beside them.
for preset in "$tree/VST3 Presets/"*.vstpreset; do
    printf 'Delete "${PRESETS_FOLDER}\\%s"\n' "$(basename "$preset")"
done > "$stage/remove-presets.nsh"
tools/app-icon.sh "$artwork" "$work/tavik.png" "$stage/tavik.ico"
normalise "$stage"
setup="$dist_dir/$name-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" \
         packaging/windows/tavik.nsi > "$work/makensis.log" || { cat "$work/makensis.log" >&2; fail "makensis failed"; }
echo "package: $setup ($(( $(stat -c %s "$setup") / 1024 )) KiB)"
