#!/usr/bin/env bash
# packages_match.sh DIST_DIR VERSION NATIVE_BUILD_DIR
#
# The aarch64 release packages that tools/package.sh made in DIST_DIR beside
# the amd64 ones: each holds the same files as its amd64 counterpart, with
# the aarch64 VST3 module in place of the x86-64 one and aarch64 binaries
# throughout (the CLAP an aarch64 one that exports clap_entry alone); the
# .deb is lintian-clean, for arm64, with the dependencies dpkg-shlibdeps
# found among the :arm64 libraries; the archive's README names the machine
# and the glibc. Under qemu, the packaged tavik-render of each
# renders the demo byte for byte as the x86-64 build's tavik-render does.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/qemu.sh"
dist="$(cd "$1" && pwd)"
version="$2"
native_render="$(realpath "$3/tools/render/tavik-render")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

deb="$dist/tavik_${version}_arm64.deb"
archive="$dist/tavik-$version-linux-aarch64.tar.gz"
for package in "$deb" "$archive" "$dist/tavik_${version}_amd64.deb" "$dist/tavik-$version-linux-x86_64.tar.gz"; do
    [ -f "$package" ] || { echo "FAIL: no $package"; exit 1; }
done

"$native_render" --demo "$work/demo-x86-64.wav" > /dev/null

# Every ELF file under a folder is an aarch64 one.
all_aarch64() {
    local elf
    while read -r elf; do
        readelf -h "$elf" | grep -q 'Machine: *AArch64' || fail "$elf is not an aarch64 binary"
    done < <(find "$1" -type f -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; -print)
}

# A packaged CLAP defines clap_entry, by which hosts find it, and no other symbol.
exports_clap_entry_alone() {
    local exports
    [ -f "$1" ] || { fail "no $1"; return; }
    exports="$(readelf --dyn-syms -W "$1" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" {print $8}')"
    [ "$exports" = clap_entry ] || fail "$1 exports '$(echo $exports)', not clap_entry alone"
}

# The packaged renderer under qemu renders the demo as the x86-64 build does.
renders_demo() {
    arm64_run "$1" --demo "$work/demo.wav" > "$work/render.log" 2>&1 \
        || { fail "$1 does not render under qemu: $(tail -n 3 "$work/render.log")"; return; }
    cmp -s "$work/demo.wav" "$work/demo-x86-64.wav" \
        && echo "$(basename "$2"): its tavik-render renders the demo under qemu, byte-identical to x86-64's ($(md5sum < "$work/demo.wav" | cut -c1-32))" \
        || fail "$(basename "$2"): its tavik-render renders another demo than x86-64's"
    rm -f "$work/demo.wav"
}

echo "-- $(basename "$deb")"
lintian_output="$(lintian --fail-on error,warning --display-level ">=info" "$deb" 2>&1)" \
    || fail "lintian reports errors or warnings: $lintian_output"
echo "lintian: no errors or warnings; the rest, by tag: $(grep -o '^[IPX]: tavik: [a-z0-9-]*' <<<"$lintian_output" | sort | uniq -c | awk '{printf "%s %s x%d; ", $2, $4, $1}')"
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || fail "the .deb is for $(dpkg-deb -f "$deb" Architecture), not arm64"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for library in libc6 libstdc++6 libasound2 libfreetype6 libflac12 libpng16-16 libjpeg62-turbo; do
    grep -q "\b$library\b" <<<"$depends" || fail "the .deb does not depend on $library"
done
amd64_files="$(dpkg-deb -c "$dist/tavik_${version}_amd64.deb" | awk '{print $1, $NF}' | sed 's/x86_64-linux/aarch64-linux/')"
arm64_files="$(dpkg-deb -c "$deb" | awk '{print $1, $NF}')"
diff <(echo "$amd64_files") <(echo "$arm64_files") > "$work/deb.diff" \
    || fail "the arm64 .deb holds other files than the amd64 one: $(cat "$work/deb.diff")"
dpkg-deb -x "$deb" "$work/deb"
[ -f "$work/deb/usr/lib/vst3/Tavik.vst3/Contents/aarch64-linux/Tavik.so" ] || fail "the .deb holds no aarch64 VST3 module"
exports_clap_entry_alone "$work/deb/usr/lib/clap/Tavik.clap"
all_aarch64 "$work/deb"
renders_demo "$work/deb/usr/bin/tavik-render" "$deb"

echo "-- $(basename "$archive")"
amd64_files="$(tar -tzvf "$dist/tavik-$version-linux-x86_64.tar.gz" | awk '{print $1, $NF}' | sed 's/x86_64/aarch64/g')"
arm64_files="$(tar -tzvf "$archive" | awk '{print $1, $NF}')"
diff <(echo "$amd64_files") <(echo "$arm64_files") > "$work/tar.diff" \
    || fail "the aarch64 archive holds other files than the x86-64 one: $(cat "$work/tar.diff")"
tar -xzf "$archive" -C "$work"
tree="$work/tavik-$version-linux-aarch64"
exports_clap_entry_alone "$tree/Tavik.clap"
all_aarch64 "$tree"
head -n 1 "$tree/README" | grep -q "for Linux on aarch64" || fail "the README does not name aarch64: $(head -n 1 "$tree/README")"
grep -q "glibc 2\.[0-9]* or newer" "$tree/README" || fail "the README names no glibc"
renders_demo "$tree/bin/tavik-render" "$archive"

[ "$failures" -eq 0 ] && echo "packages match: the aarch64 packages hold what the amd64 ones do, built for aarch64"
[ "$failures" -eq 0 ]
