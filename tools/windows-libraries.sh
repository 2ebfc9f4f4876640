#!/usr/bin/env bash
# windows-libraries.sh PREFIX
#
# Builds the codec libraries that Debian's JUCE takes from the system (libpng,
# libjpeg, FLAC, Vorbis and Ogg), and Google Benchmark for the engine
# benchmark, as static libraries for 64-bit Windows with MinGW-w64, from
# Debian's own source packages, and installs them into PREFIX. zlib comes
# from Debian's libz-mingw-w64-dev. Does nothing when PREFIX already holds
# this set of packages.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/../cmake/MinGW-w64-x86_64.cmake"
prefix="$(realpath -m "$1")"

packages=(libogg libvorbis flac libpng1.6 libjpeg-turbo benchmark)
stamp="$prefix/.packages"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ] && exit 0

work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/sources"
cd "$work/sources"

# The newest version of each source package that the archive still serves
# (a security update can list a version whose files are gone).
for package in "${packages[@]}"; do
    fetched=no
    for version in $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -rV); do
        if apt-get source -qq --download-only "$package=$version" >"$work/fetch.log" 2>&1; then
            fetched=yes
            break
        fi
    done
    if [ "$fetched" = no ]; then
        cat "$work/fetch.log" >&2
        echo "windows-libraries: cannot fetch the source of $package (is there a deb-src entry? tools/setup.sh adds it)" >&2
        exit 1
    fi
done
for dsc in *.dsc; do
    dpkg-source --no-check -x "$dsc" >/dev/null
done

# configure_and_install SOURCE_DIR CMAKE_OPTIONS...
configure_and_install() {
    local source="$1"; shift
    cmake -S "$source" -B "$work/build/$(basename "$source")" -G Ninja -Wno-dev \
          -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTAVIK_WINDOWS_LIBRARIES="$prefix" \
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
          -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
          -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$work/build/$(basename "$source")" --parallel 2 --target install >/dev/null
}

configure_and_install libogg-*/ -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
configure_and_install libvorbis-*/ -DCMAKE_PREFIX_PATH="$prefix"
configure_and_install flac-*/ -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DWITH_OGG=OFF
configure_and_install libpng1.6-*/ -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

# The framework's JPEG loader includes the library's internal header, and
# reads the library's `boolean` inside a namespace of its own, after the
# Windows headers have declared theirs: the library's Windows jconfig.h must
# declare it always, not only where the Windows headers have not. It is the
# same type, unsigned char, with which the library itself is compiled.
sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/c typedef unsigned char boolean;' libjpeg-turbo-*/win/jconfig.h.in
# No SIMD: it would need an assembler for Windows objects; the framework only
# decodes the few JPEGs a user might hand it.
configure_and_install libjpeg-turbo-*/ -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
cp libjpeg-turbo-*/jpegint.h "$prefix/include/"

# Its feature checks would run test programs, which a cross build cannot:
# the answers for MinGW-w64 are given instead, and the version that Debian's
# build takes from its changelog is taken from the folder's name.
benchmark_source=$(echo benchmark-*/)
configure_and_install "$benchmark_source" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON \
    -DGIT_VERSION="$(basename "$benchmark_source" | sed 's/^benchmark-//')" \
    -DHAVE_STD_REGEX=1 -DHAVE_GNU_POSIX_REGEX=0 -DHAVE_POSIX_REGEX=0 -DHAVE_STEADY_CLOCK=1

echo "${packages[*]}" > "$stamp"
rm -rf "$work"
echo "windows-libraries: installed into $prefix"
