#!/usr/bin/env bash
# only_this_build.sh COMMAND [ARG...]
#
# Runs COMMAND so that the plug-in hosts it starts see the plug-ins they are
# pointed at and nothing installed on the machine. Hosts search the standard
# plug-in folders as well as what they are given (the framework's LV2 hosting
# always loads ~/.lv2, /usr/lib/lv2 and /usr/local/lib/lv2 first; Ardour and
# Audacity scan ~/.vst3 and /usr/lib/vst3), and an installed Tavik, of any
# version, would be loaded in place of the build's or beside it.
#
# COMMAND runs in a private mount namespace in which
#  - /usr and dpkg's database are a throwaway layer over the machine's own:
#    what COMMAND installs or removes there (the package test's dpkg -i and
#    dpkg -r) is gone when it ends, and the machine's packages stay as they
#    were;
#  - the system's plug-in folders (lv2, vst3 and clap under /usr/lib,
#    /usr/lib64 and /usr/local/lib) are empty;
#  - HOME is a new empty folder, removed afterwards, so that ~/.lv2, ~/.vst3,
#    ~/.clap and the user's settings take no part; LV2_PATH, VST3_PATH and
#    CLAP_PATH are unset, for COMMAND to set to the build's folders.
# Root makes the namespace directly, another user inside a user namespace of
# its own. Where neither can be made, it says so and fails: a host test that
# might load an installed copy proves nothing.
set -euo pipefail

plugin_folders=(/usr/lib/lv2 /usr/lib/vst3 /usr/lib/clap
                /usr/lib64/lv2 /usr/lib64/vst3 /usr/lib64/clap
                /usr/local/lib/lv2 /usr/local/lib/vst3 /usr/local/lib/clap)

if [ "${TAVIK_ONLY_THIS_BUILD:-}" = entering ]; then
    # Inside the new namespace: lay the throwaway layers, empty the plug-in
    # folders, then become COMMAND.
    layer=$1
    shift
    mount -t tmpfs -o mode=700 tavik-layer "$layer"
    for tree in /usr /var/lib/dpkg; do
        mkdir -p "$layer/$tree/upper" "$layer/$tree/work"
        mount -t overlay tavik-layer -o "lowerdir=$tree,upperdir=$layer/$tree/upper,workdir=$layer/$tree/work" "$tree"
    done
    for folder in "${plugin_folders[@]}"; do
        if [ -d "$folder" ]; then mount -t tmpfs -o mode=755 tavik-empty "$folder"; fi
    done
    export TAVIK_ONLY_THIS_BUILD=inside
    exec "$@"
fi

[ "$#" -gt 0 ] || { echo "usage: only_this_build.sh COMMAND [ARG...]" >&2; exit 2; }
if [ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ]; then exec "$@"; fi

private=$(mktemp -d "${TMPDIR:-/tmp}/tavik-only-this-build.XXXXXX")
trap 'rm -rf "$private"' EXIT
mkdir -p "$private/home" "$private/layer"

namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-current-user --mount --propagation private)
if ! "${namespace[@]}" true 2>/dev/null; then
    echo "only_this_build.sh: cannot make a private mount namespace (${namespace[*]}), so a test could load an installed Tavik; run as root or allow user namespaces" >&2
    exit 1
fi

status=0
env -u LV2_PATH -u VST3_PATH -u CLAP_PATH HOME="$private/home" XDG_CONFIG_HOME="$private/home/.config" \
    XDG_DATA_HOME="$private/home/.local/share" TAVIK_ONLY_THIS_BUILD=entering \
    "${namespace[@]}" "$0" "$private/layer" "$@" || status=$?
exit "$status"
