#!/usr/bin/env bash
# Makes the release packages from a build (TAVIK_BUILD_DIR, default: build)
# into TAVIK_DIST_DIR (default: dist):
#   tavik_VERSION_amd64.deb              for Debian and Ubuntu
#   tavik-VERSION-linux-x86_64.tar.gz    for other distributions, with install.sh
#   tavik_VERSION_arm64.deb and          the same for 64-bit ARM, only where an
#   tavik-VERSION-linux-aarch64.tar.gz   aarch64 build exists in
#                                        TAVIK_ARM64_BUILD_DIR (default:
#                                        build-arm64)
#   tavik-VERSION-windows-x64.zip        only where a Windows build exists in
#   tavik-VERSION-windows-x64-setup.exe  TAVIK_WINDOWS_BUILD_DIR (default:
#                                        build-windows): tools/package-windows.sh
# The packages are reproducible: every file's time is SOURCE_DATE_EPOCH (by
# default the time of the last commit), owners are root, permissions are set
# here rather than taken from the umask, and members are sorted by name.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$(pwd)"

dist_dir="$(realpath -m "${TAVIK_DIST_DIR:-dist}")"
arm64_dir="${TAVIK_ARM64_BUILD_DIR:-build-arm64}"

fail() { echo "package: $*" >&2; exit 1; }

# TAVIK_PACKAGE_ARCH=arm64 makes only the aarch64 packages, from the aarch64
# build (this script calls itself so); the binary tools are the cross ones.
case "${TAVIK_PACKAGE_ARCH:-amd64}" in
    amd64) deb_arch=amd64 machine=x86_64 machine_name=x86-64 tools_prefix= build_dir="${TAVIK_BUILD_DIR:-build}" ;;
    arm64) deb_arch=arm64 machine=aarch64 machine_name="aarch64 (64-bit ARM)" tools_prefix=aarch64-linux-gnu-
           build_dir="$arm64_dir" ;;
    *) fail "TAVIK_PACKAGE_ARCH is amd64 or arm64" ;;
esac
strip="${tools_prefix}strip" objdump="${tools_prefix}objdump"

for tool in dpkg-deb dpkg-shlibdeps dpkg-architecture convert "$strip" "$objdump" "${tools_prefix}gcc"; do
    command -v "$tool" >/dev/null || fail "$tool is missing: ./tools/setup.sh installs it"
done

artefacts="$build_dir/host/Tavik_artefacts/Release"
renderer="$build_dir/tools/render/tavik-render"
artwork="$build_dir/resources/artwork"
# The VST3's preset files hold no machine code: every package takes them from
# the native build, which makes them (a cross build cannot run the plug-in).
presets="${TAVIK_BUILD_DIR:-build}/host/Tavik_artefacts/Release/VST3 Presets"
for built in "$artefacts/VST3/Tavik.vst3" "$artefacts/CLAP/Tavik.clap" "$artefacts/LV2/Tavik.lv2" \
             "$artefacts/Standalone/Tavik" "$renderer" "$artwork/bg_window_fond.png" "$presets/Default.vstpreset"; do
    [ -e "$built" ] || fail "$built is missing: build first (./tools/install.sh builds what is packaged)"
done
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
[ -n "$version" ] || fail "no project version in $build_dir/CMakeCache.txt"

source "$source_dir/tools/reproducible-packaging.sh"
reproducible_begin "$source_dir"

# The installed tree, as the .deb lays it out under /usr; the VST3's factory
# presets where VST3 hosts look for a vendor's presets on Linux; the CLAP in
# /usr/lib/clap, where CLAP hosts look.
root="$work/root"
vst3_presets=usr/share/vst3/presets/Orvalmere/Tavik
mkdir -p "$root/usr/bin" "$root/usr/lib/vst3" "$root/usr/lib/clap" "$root/usr/lib/lv2" \
         "$root/usr/share/applications" "$root/usr/share/icons/hicolor/256x256/apps" "$root/usr/share/man/man1" \
         "$root/usr/share/doc/tavik" "$root/$vst3_presets"
cp -R "$artefacts/VST3/Tavik.vst3" "$root/usr/lib/vst3/"
cp "$presets/"*.vstpreset "$root/$vst3_presets/"
cp "$artefacts/CLAP/Tavik.clap" "$root/usr/lib/clap/"
cp -R "$artefacts/LV2/Tavik.lv2" "$root/usr/lib/lv2/"
cp "$artefacts/Standalone/Tavik" "$renderer" "$root/usr/bin/"
# As Debian's own packages strip them: no symbols, no compiler notes.
$strip --remove-section=.comment --remove-section=.note "$root/usr/bin/Tavik" "$root/usr/bin/tavik-render"
$strip --remove-section=.comment --remove-section=.note --strip-unneeded \
      "$root/usr/lib/vst3/Tavik.vst3/Contents/$machine-linux/Tavik.so" "$root/usr/lib/clap/Tavik.clap" \
      "$root/usr/lib/lv2/Tavik.lv2/libTavik.so"
cp packaging/tavik.desktop "$root/usr/share/applications/"
# The icon: the XY pad's handle on the window's background.
tools/app-icon.sh "$artwork" "$root/usr/share/icons/hicolor/256x256/apps/tavik.png"
for page in tavik-render.1 Tavik.1; do
    sed "s/\"Tavik [0-9.]*\"/\"Tavik $version\"/" "packaging/$page" | gzip -9n > "$root/usr/share/man/man1/$page.gz"
done
cp packaging/copyright "$root/usr/share/doc/tavik/"
{
    echo "tavik ($version) stable; urgency=medium"
    echo
    echo "  * Tavik $version."
    echo
    echo " -- Orvalmere <tavik@orvalmere.com>  $(date -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n > "$root/usr/share/doc/tavik/changelog.gz"
normalise "$root" "$root/usr/bin/Tavik" "$root/usr/bin/tavik-render"

# The .deb: the dependencies are what dpkg-shlibdeps finds the binaries need.
deb_root="$work/deb"
cp -a "$root" "$deb_root"
mkdir -p "$work/shlibs/debian" "$deb_root/DEBIAN"
printf 'Source: tavik\n\nPackage: tavik\nArchitecture: %s\n' "$deb_arch" > "$work/shlibs/debian/control"
binaries=("$deb_root/usr/bin/Tavik" "$deb_root/usr/bin/tavik-render"
          "$deb_root/usr/lib/vst3/Tavik.vst3/Contents/$machine-linux/Tavik.so" "$deb_root/usr/lib/clap/Tavik.clap"
          "$deb_root/usr/lib/lv2/Tavik.lv2/libTavik.so")
# For arm64, dpkg-shlibdeps looks the libraries up among the multiarch :arm64 packages.
depends="$(cd "$work/shlibs" && CC="${tools_prefix}gcc" dpkg-architecture -a "$deb_arch" -c \
           dpkg-shlibdeps -O "${binaries[@]/#/-e}" | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || fail "dpkg-shlibdeps found no dependencies"
# Installed-Size in KiB, counted as dpkg-gencontrol counts it: each file
# rounded up to a whole KiB, and one for each folder and link.
installed_size="$(cd "$deb_root" && find usr \( -type f -printf '%s\n' \) -o -printf '1024\n' |
                  awk '{ total += int(($1 + 1023) / 1024) } END { print total }')"
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$deb_arch/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
    -e "s/@DEPENDS@/$depends/" packaging/control.in > "$deb_root/DEBIAN/control"
(cd "$deb_root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$deb_root/DEBIAN/md5sums"
normalise "$deb_root/DEBIAN"
touch -d "@$SOURCE_DATE_EPOCH" "$deb_root"
deb="$dist_dir/tavik_${version}_${deb_arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$deb_root" "$deb" >/dev/null
echo "package: $deb"

# The archive: the same files under one folder, with the scripts that copy
# them into the user's home and remove them again.
name="tavik-$version-linux-$machine"
tree="$work/tar/$name"
mkdir -p "$tree/bin" "$tree/share"
cp -a "$root/usr/lib/vst3/Tavik.vst3" "$root/usr/lib/clap/Tavik.clap" "$root/usr/lib/lv2/Tavik.lv2" "$tree/"
cp -a "$root/$vst3_presets" "$tree/vst3-presets"
cp -a "$root/usr/bin/Tavik" "$root/usr/bin/tavik-render" "$tree/bin/"
cp -a "$root/usr/share/applications" "$root/usr/share/icons" "$root/usr/share/man" "$tree/share/"
cp packaging/archive/install.sh packaging/archive/uninstall.sh packaging/copyright "$tree/"
glibc="$($objdump -T "${binaries[@]}" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)"
sed -e "s/@VERSION@/$version/" -e "s/@MACHINE@/$machine_name/" -e "s/@GLIBC@/$glibc/" packaging/archive/README.in > "$tree/README"
normalise "$tree" "$tree/bin/Tavik" "$tree/bin/tavik-render" "$tree/install.sh" "$tree/uninstall.sh"
archive="$dist_dir/$name.tar.gz"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu \
    -C "$work/tar" -cf - "$name" | gzip -9n > "$archive"
echo "package: $archive (needs glibc $glibc or newer)"
[ "$deb_arch" = amd64 ] || exit 0

# The aarch64 packages, from the aarch64 build's folder (tools/build-linux-arm64.sh).
if [ -f "$arm64_dir/tools/render/tavik-render" ]; then
    TAVIK_PACKAGE_ARCH=arm64 TAVIK_ARM64_BUILD_DIR="$arm64_dir" TAVIK_DIST_DIR="$dist_dir" "$source_dir/tools/package.sh"
else
    echo "package: skipped the arm64 packages: no aarch64 build in $arm64_dir;" \
         "tools/build-linux-arm64.sh makes one, TAVIK_ARM64_BUILD_DIR names another folder"
fi

# The Windows zip and installer, where a Windows build exists.
TAVIK_DIST_DIR="$dist_dir" tools/package-windows.sh
