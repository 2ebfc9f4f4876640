#!/usr/bin/env bash
# setup.sh [build|all]
# Installs the Debian packages that the build needs (build: what
# tools/install.sh builds, the plug-ins and tavik-render) or that everything
# needs (all, the default: the build, the release packages, the tests and the
# tools). Safe to run more than once: apt skips what is already installed.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build ccache pkg-config
  juce-modules-source lv2-dev dpf-source
  libasound2-dev libjack-jackd2-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev
  libgl-dev libgtk-3-dev libwebkit2gtk-4.0-dev libx11-dev libxext-dev libxinerama-dev
  libxrandr-dev libxcursor-dev libxcomposite-dev
  libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
  fonts-roboto-unhinted
)
other_packages=(
  dpkg-dev lintian zip
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang llvm libclang-rt-14-dev valgrind
  g++-aarch64-linux-gnu qemu-user-static crossbuild-essential-arm64
  xvfb xserver-xorg-core xserver-xorg-video-dummy x11-utils xauth x11-apps xdotool imagemagick sox jack-tools openbox
  jalv lilv-utils jackd2 ardour lv2file ecasound audacity qtractor libxtst-dev
  fonts-dejavu-core
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine
  nsis icoutils
)
# The aarch64 Linux cross build (tools/build-linux-arm64.sh) links the same
# libraries as the native build, in their multiarch :arm64 copies, which
# install beside the amd64 ones; qemu runs its programs with them.
arm64_packages=(
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
  libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev lv2-dev
)

case "${1:-all}" in
    build) packages=("${build_packages[@]}") ;;
    all) packages=("${build_packages[@]}" "${other_packages[@]}" "${arm64_packages[@]/%/:arm64}") ;;
    *) echo "setup: build or all" >&2; exit 2 ;;
esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if [ "${1:-all}" = all ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The Windows cross build compiles its codec libraries from Debian's source
# packages (tools/windows-libraries.sh): apt needs the source entries of the
# archive it installs from.
deb_src=/etc/apt/sources.list.d/tavik-deb-src.sources
if [ "${1:-all}" = all ] && [ ! -f "$deb_src" ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo_cmd[@]}" tee "$deb_src" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi
echo "setup: all packages present (${1:-all})"
