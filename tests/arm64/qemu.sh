# qemu.sh: sourced by the checks of the aarch64 build. They run its programs
# under Debian's user-mode emulator, which finds the aarch64 loader and the
# multiarch :arm64 libraries where a Debian aarch64 machine has them.
#
#   arm64_run PROGRAM ARGS...   runs an aarch64 program and returns its status

qemu_program="${TAVIK_QEMU_AARCH64:-qemu-aarch64-static}"
command -v "$qemu_program" > /dev/null \
    || { echo "qemu: $qemu_program not found (tools/setup.sh installs qemu-user-static)" >&2; exit 1; }

arm64_run() { "$qemu_program" "$@"; }
