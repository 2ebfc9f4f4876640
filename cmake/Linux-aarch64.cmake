# Cross build for 64-bit ARM Linux with Debian's aarch64-linux-gnu compilers
# (crossbuild-essential-arm64) against the multiarch :arm64 libraries:
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/Linux-aarch64.cmake \
#         -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
#         -DTAVIK_NATIVE_BUILD_DIR=<a native build with the artwork tools>
#
# tools/build-linux-arm64.sh does all of it. The libraries and headers are the
# build machine's own multiarch ones (/usr/lib/aarch64-linux-gnu,
# /usr/include/aarch64-linux-gnu), which the cross compiler searches by
# itself; the framework's CMake package and its helper juceaide are the build
# machine's. Programs built here that CMake runs for the build run under
# user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(aarch64_triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${aarch64_triple}-gcc)
set(CMAKE_CXX_COMPILER ${aarch64_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${aarch64_triple})

# pkg-config's cross wrapper reads only the :arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE ${aarch64_triple}-pkg-config CACHE FILEPATH "pkg-config for the aarch64 libraries")

find_program(TAVIK_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVIK_QEMU_AARCH64})
