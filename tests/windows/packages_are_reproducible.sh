#!/usr/bin/env bash
# packages_are_reproducible.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR OUT_DIR
#
# Makes the Windows zip and installer twice from the same builds
# (tools/package-windows.sh), into OUT_DIR/first and OUT_DIR/second, the
# second with another temporary folder, a umask that would leave files
# readable by their owner only, and a later clock; each pair must be
# byte-identical. Where a pair differs, says how many bytes differ and where
# the first ones are. The packages in OUT_DIR/first are what the install
# check uses.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
export TAVIK_BUILD_DIR="$(realpath "$1")" TAVIK_WINDOWS_BUILD_DIR="$(realpath "$2")"
out="$(realpath -m "$3")"

rm -rf "$out"
mkdir -p "$out/first" "$out/second" "$out/tmp"
TAVIK_DIST_DIR="$out/first" "$source_dir/tools/package-windows.sh"
sleep 1
( umask 077; TMPDIR="$out/tmp" TAVIK_DIST_DIR="$out/second" "$source_dir/tools/package-windows.sh" ) > /dev/null

status=0
for first in "$out"/first/*; do
    name="$(basename "$first")"
    second="$out/second/$name"
    if cmp -s "$first" "$second"; then
        echo "$name: identical in both builds, $(stat -c %s "$first") bytes ($(sha256sum < "$first" | cut -c1-16)...)"
    else
        echo "FAIL: $name differs between the two builds: $(cmp -l "$first" "$second" | wc -l) bytes," \
             "first at offsets $(cmp -l "$first" "$second" | head -n 5 | awk '{ printf "%s ", $1 }')"
        status=1
    fi
done
[ "$(ls "$out/first" | wc -l)" -eq 2 ] || { echo "FAIL: package-windows.sh did not make the zip and the installer"; status=1; }
[ "$status" -eq 0 ] && echo "windows packages: both builds identical"
exit "$status"
