#!/usr/bin/env bash
# packages_are_reproducible.sh BUILD_DIR OUT_DIR
#
# Makes the release packages twice from the same build, into OUT_DIR/first and
# OUT_DIR/second, and checks that each pair is byte-identical. The second run
# differs in everything that should not matter: another temporary folder, a
# umask that would leave files readable by their owner only, and a later
# clock. Where a pair differs, names the archive member that differs and how.
# Also checks that no member holds the path of the source or build folder, and
# that without a Windows build the zip and the installer are skipped with
# their reason. No aarch64 build takes part: the packages are this build's.
# The packages in OUT_DIR/first are what the install tests use (and the
# aarch64 checks compare the arm64 packages with).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build_dir="$(cd "$1" && pwd)"
out="$(realpath -m "$2")"

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/first" "$out/second" "$out/tmp" "$out/no-windows-build" "$out/compare"

echo "-- first build of the packages"
TAVIK_BUILD_DIR="$build_dir" TAVIK_DIST_DIR="$out/first" TAVIK_WINDOWS_BUILD_DIR="$out/no-windows-build" TAVIK_ARM64_BUILD_DIR="$out/no-arm64-build" \
    "$source_dir/tools/package.sh" | tee "$out/first.log" || fail "package.sh failed"
echo "-- second build, with umask 077 and another temporary folder"
( umask 077
  TMPDIR="$out/tmp" TAVIK_BUILD_DIR="$build_dir" TAVIK_DIST_DIR="$out/second" \
  TAVIK_WINDOWS_BUILD_DIR="$out/no-windows-build" TAVIK_ARM64_BUILD_DIR="$out/no-arm64-build" "$source_dir/tools/package.sh" ) >/dev/null \
    || fail "package.sh failed on its second run"

grep -q "skipped tavik-.*-windows-x64.zip: no Windows build in $out/no-windows-build" "$out/first.log" \
    || fail "package.sh did not say that it skipped the Windows zip, and why"
grep -q "skipped tavik-.*-windows-x64-setup.exe: no Windows build in $out/no-windows-build" "$out/first.log" \
    || fail "package.sh did not say that it skipped the Windows installer, and why"
if compgen -G "$out/first/*.zip" >/dev/null; then fail "package.sh made a zip without a Windows build"; fi
if compgen -G "$out/first/*.exe" >/dev/null; then fail "package.sh made an installer without a Windows build"; fi

# Unpacks a package into a folder: the .deb's ar members and both of its tar
# members, or the archive's tar stream.
unpack() {
    local package="$1" into="$2" member
    mkdir -p "$into/files"
    case "$package" in
        *.deb)
            (cd "$into" && ar x "$package")
            for member in "$into"/control.tar.* "$into"/data.tar.*; do
                tar -xf "$member" -C "$into/files"
                tar -tvf "$member" --full-time >> "$into/listing"
            done ;;
        *.tar.gz)
            gzip -dc "$package" > "$into/stream.tar"
            tar -xf "$into/stream.tar" -C "$into/files"
            tar -tvf "$into/stream.tar" --full-time > "$into/listing" ;;
    esac
}

# Names what differs between two unpacked copies of a package: the members of
# the .deb's ar archive, the tar headers (order, owner, mode, time) and the
# files' contents.
explain_difference() {
    local a="$1" b="$2" member
    for member in "$a"/*; do
        [ -f "$member" ] || continue
        cmp -s "$member" "$b/$(basename "$member")" || echo "  the member $(basename "$member") differs"
    done
    diff "$a/listing" "$b/listing" | sed -n 's/^</  tar entry, first: /p; s/^>/  tar entry, second:/p' | head -n 40
    diff -rq "$a/files" "$b/files" | sed "s|$a/files/||; s|$b/files/||; s/^/  /" | head -n 40
}

status=0
for first in "$out"/first/*.deb "$out"/first/*.tar.gz; do
    name="$(basename "$first")"
    second="$out/second/$name"
    [ -f "$second" ] || fail "the second run made no $name"
    unpack "$first" "$out/compare/$name/first"
    if cmp -s "$first" "$second"; then
        echo "$name: identical in both builds ($(sha256sum < "$first" | cut -c1-16)...)"
    else
        echo "FAIL: $name differs between the two builds:"
        unpack "$second" "$out/compare/$name/second"
        explain_difference "$out/compare/$name/first" "$out/compare/$name/second"
        status=1
    fi
    for folder in "$source_dir" "$build_dir"; do
        holders="$(grep -rlF "$folder" "$out/compare/$name/first/files" || true)"
        if [ -n "$holders" ]; then
            echo "FAIL: $name holds the path $folder in: ${holders//$out\/compare\/$name\/first\/files\//}"
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "packages: both builds identical, no build paths"
exit "$status"
