#!/usr/bin/env bash
# install_and_remove.sh deb|archive DIST_DIR VERSION CLAP_HOST
#
# Installs the release package of VERSION from DIST_DIR as a user would, checks it as a
# user would use it, removes it and checks that nothing of it is left.
#   deb:     lintian finds no error or warning; dpkg -i installs it system-wide
#            (root only) on the throwaway layer of only_this_build.sh; the
#            checks below with the programs in /usr/bin; dpkg -r removes every
#            file it installed and every folder it made.
#   archive: its install.sh with HOME at a temporary folder that already holds
#            other plug-ins (an LV2 and a CLAP) and a program; its README states the newest glibc
#            symbol version the binaries use; the checks below with the
#            programs in ~/.local/bin; uninstall.sh leaves the folder as it
#            was. Then install and uninstall once more into an empty home,
#            which must end empty.
# The checks: lv2ls lists the plug-in's URI (and did not before), the CLAP in
# the folder where CLAP hosts look is a shared object of this machine that
# exports clap_entry alone and passes the checks of the project's CLAP test
# host (CLAP_HOST: both plug-ins' descriptors, parameters, renders, state),
# tavik-render renders the demo to a non-silent WAV file, and the Standalone
# app opens its window on a private Xvfb, drawn by the installed program.
set -euo pipefail
# Only the plug-ins it is given take part, nothing installed on the machine.
[ "${TAVIK_ONLY_THIS_BUILD:-}" = inside ] || exec "$(dirname "$0")/../support/only_this_build.sh" "$0" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/virtual-session.sh"

mode="$1"
dist="$(cd "$2" && pwd)"
version="$3"
clap_host="$4"
uri="https://orvalmere.com/plugins/tavik"

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

session_begin
session_write_standalone_settings
unset LV2_PATH

# lv2ls with the default search path of a user whose home is $1.
lv2_lists_tavik() { HOME="$1" lv2ls | grep -qxF "$uri"; }

# The symbols a shared object defines for its users, one a line.
exported_symbols() {
    readelf --dyn-syms -W "$1" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" {print $8}'
}

check_installed() {
    local bin="$1" lv2_home="$2" clap="$3" demo="$session_work/demo.wav" app_pid window_pid peak exports

    step "lv2ls lists $uri"
    lv2_lists_tavik "$lv2_home" || fail "lv2ls does not list $uri"

    step "$clap is a CLAP a host finds"
    readelf -h "$clap" | grep -q 'Type: *DYN' && readelf -h "$clap" | grep -q 'Machine: *Advanced Micro Devices X86-64' \
        || fail "$clap is not an x86-64 shared object"
    exports="$(exported_symbols "$clap")"
    [ "$exports" = clap_entry ] || fail "$clap exports '$(echo $exports)', not clap_entry alone"
    "$clap_host" check "$clap" > "$session_work/clap-checks.txt" \
        || fail "$clap fails the CLAP test host's checks: $(grep -v '^ok:' "$session_work/clap-checks.txt")"
    echo "$clap: $(stat -c %s "$clap") bytes, exports clap_entry, passes the CLAP test host's checks" \
         "($(grep -c '^ok:' "$session_work/clap-checks.txt") groups)"

    step "$bin/tavik-render --demo renders"
    "$bin/tavik-render" --demo "$demo" > "$session_work/render.log" 2>&1 \
        || fail "$bin/tavik-render --demo failed: $(cat "$session_work/render.log")"
    peak="$(sox "$demo" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')"
    awk -v p="$peak" 'BEGIN { exit !(p != "" && p > 0.01) }' \
        || fail "$bin/tavik-render --demo wrote no sound (peak '$peak')"
    echo "rendered $(soxi -d "$demo") of audio, peak $peak"
    rm -f "$demo"

    step "$bin/Tavik opens its window"
    [ -n "${DISPLAY_STARTED:-}" ] || { session_start_jack; session_start_display; DISPLAY_STARTED=1; }
    session_start app "$bin/Tavik"
    app_pid="$session_last_pid"
    session_wait_for_window '^Tavik$' 30 \
        || fail "$bin/Tavik opened no window: $(tail -n 5 "$session_work/app.log")"
    window_pid="$(xdotool getwindowpid "$session_window")"
    [ "$window_pid" = "$app_pid" ] && [ "$(readlink "/proc/$app_pid/exe")" = "$bin/Tavik" ] \
        || fail "the window 'Tavik' is not drawn by $bin/Tavik (window of process $window_pid)"
    echo "window $session_window: $(xwininfo -id "$session_window" | awk '/geometry/ { print $2 }'), process $app_pid ($bin/Tavik)"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
}

# Every file under a folder with its type, mode and checksum, sorted.
snapshot() {
    (cd "$1" && find . -printf '%y %m %p\n' | sort && find . -type f -print0 | sort -z | xargs -0r md5sum)
}

test_deb() {
    local deb="$dist/tavik_${version}_amd64.deb" paths=() path output
    [ -f "$deb" ] || fail "no $deb"

    step "lintian $(basename "$deb")"
    output="$(lintian --fail-on error,warning --display-level ">=info" "$deb" 2>&1)" \
        || fail "lintian reports errors or warnings: $output"
    grep -v 'running with root privileges' <<<"$output" || echo "(no tags)"

    [ "$(id -u)" -eq 0 ] || fail "the .deb check installs system-wide with dpkg -i and needs root (the CI runs as root)"
    # The machine's own tavik package, if it has one, goes from the throwaway
    # layer this test runs on, so that the package installs as on a machine
    # without it; the machine keeps its copy.
    if dpkg-query -W -f='${Status}' tavik 2>/dev/null | grep -q 'ok installed'; then
        echo "the machine has tavik $(dpkg-query -W -f='${Version}' tavik) installed: removed from this test's layer only"
        output="$(dpkg -r tavik 2>&1)" || fail "dpkg -r of the machine's tavik failed in the test's layer: $output"
    fi
    lv2_lists_tavik "$HOME" && fail "lv2ls lists $uri before the package is installed"

    # What the package holds, and which of its folders are there already.
    mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$')
    existing=()
    for path in "${paths[@]}"; do [ -e "$path" ] && existing+=("$path"); done
    for path in "${existing[@]}"; do
        [ -d "$path" ] || fail "$path is on this machine before installing"
    done

    step "dpkg -i $(basename "$deb")"
    trap 'dpkg -r tavik >/dev/null 2>&1 || true; session_cleanup' EXIT
    # Another program may hold dpkg's lock for a while.
    for attempt in $(seq 1 60); do
        output="$(dpkg -i "$deb" 2>&1)" && break
        grep -q 'lock' <<<"$output" && [ "$attempt" -lt 60 ] || fail "dpkg -i failed: $output"
        sleep 2
    done
    for path in /usr/lib/vst3/Tavik.vst3/Contents/x86_64-linux/Tavik.so /usr/lib/clap/Tavik.clap \
                /usr/lib/lv2/Tavik.lv2/manifest.ttl /usr/bin/Tavik /usr/bin/tavik-render /usr/share/applications/tavik.desktop \
                /usr/share/icons/hicolor/256x256/apps/tavik.png /usr/share/man/man1/tavik-render.1.gz \
                /usr/share/vst3/presets/Orvalmere/Tavik/Default.vstpreset; do
        [ -f "$path" ] || fail "dpkg -i installed no $path"
    done
    echo "installed: $(dpkg-query -W -f='${Package} ${Version} ${Status}' tavik)"

    check_installed /usr/bin "$HOME" /usr/lib/clap/Tavik.clap

    step "dpkg -r tavik"
    output="$(dpkg -r tavik 2>&1)" || fail "dpkg -r failed: $output"
    left=()
    for path in "${paths[@]}"; do
        [ -e "$path" ] || continue
        printf '%s\n' "${existing[@]}" | grep -qxF "$path" || left+=("$path")
    done
    [ "${#left[@]}" -eq 0 ] || fail "dpkg -r left behind: ${left[*]}"
    if dpkg-query -W -f='${Status}' tavik 2>/dev/null | grep -q installed; then fail "dpkg still lists tavik"; fi
    lv2_lists_tavik "$HOME" && fail "lv2ls still lists $uri after dpkg -r"
    echo "removed: none of the package's ${#paths[@]} files and folders is left, but the ${#existing[@]} folders that were there before"
}

test_archive() {
    local archive="$dist/tavik-$version-linux-x86_64.tar.gz" unpacked="$session_work/unpacked"
    local user="$session_work/user" empty="$session_work/empty-home" stated newest
    [ -f "$archive" ] || fail "no $archive"
    mkdir -p "$unpacked" "$empty"
    tar -xzf "$archive" -C "$unpacked" || fail "cannot unpack $archive"
    local tree="$unpacked/tavik-$version-linux-x86_64"
    [ -x "$tree/install.sh" ] && [ -x "$tree/uninstall.sh" ] || fail "the archive has no install.sh and uninstall.sh"

    step "README states the oldest glibc the binaries run on"
    stated="$(sed -n 's/.*need glibc \([0-9.]*\) or newer.*/\1/p' "$tree/README")"
    newest="$(objdump -T "$tree/bin/Tavik" "$tree/bin/tavik-render" "$tree/Tavik.lv2/libTavik.so" \
                         "$tree/Tavik.vst3/Contents/x86_64-linux/Tavik.so" "$tree/Tavik.clap" |
              grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)"
    [ -n "$stated" ] && [ "$stated" = "$newest" ] \
        || fail "README states glibc '$stated', the binaries use symbols of glibc $newest"
    echo "glibc $stated"

    # A home that already holds other plug-ins and a program, which stay.
    mkdir -p "$user/.lv2/Other.lv2" "$user/.clap" "$user/.local/bin" "$user/.local/share/applications"
    echo '<urn:other> a <http://lv2plug.in/ns/lv2core#Plugin> .' > "$user/.lv2/Other.lv2/manifest.ttl"
    printf 'another CLAP\n' > "$user/.clap/Other.clap"
    printf '#!/bin/sh\n' > "$user/.local/bin/other-tool"
    chmod 755 "$user/.local/bin/other-tool"
    printf '[Desktop Entry]\nName=Other\n' > "$user/.local/share/applications/other.desktop"
    snapshot "$user" > "$session_work/before"
    lv2_lists_tavik "$user" && fail "lv2ls lists $uri before the archive is installed"

    step "install.sh with HOME=$user"
    HOME="$user" "$tree/install.sh" || fail "install.sh failed"
    for path in .vst3/Tavik.vst3/Contents/x86_64-linux/Tavik.so .clap/Tavik.clap .lv2/Tavik.lv2/manifest.ttl \
                .local/bin/Tavik .local/bin/tavik-render .local/share/applications/tavik.desktop \
                .local/share/icons/hicolor/256x256/apps/tavik.png .local/share/man/man1/tavik-render.1.gz \
                .vst3/presets/Orvalmere/Tavik/Default.vstpreset; do
        [ -f "$user/$path" ] || fail "install.sh installed no ~/$path"
    done
    grep -qxF "Exec=$user/.local/bin/Tavik" "$user/.local/share/applications/tavik.desktop" \
        || fail "the installed menu entry does not start $user/.local/bin/Tavik"

    check_installed "$user/.local/bin" "$user" "$user/.clap/Tavik.clap"

    step "uninstall.sh with HOME=$user"
    HOME="$user" "$tree/uninstall.sh" || fail "uninstall.sh failed"
    snapshot "$user" > "$session_work/after"
    diff "$session_work/before" "$session_work/after" \
        || fail "uninstall.sh did not leave $user as it was (< before, > after)"
    echo "the home folder is as it was: $(grep -c '^[a-z] ' "$session_work/after") entries"

    step "install.sh and uninstall.sh in an empty home"
    HOME="$empty" "$tree/install.sh" >/dev/null || fail "install.sh failed in an empty home"
    HOME="$empty" "$tree/uninstall.sh" >/dev/null || fail "uninstall.sh failed in an empty home"
    [ -z "$(ls -A "$empty")" ] || fail "uninstall.sh left in an empty home: $(cd "$empty" && find . -mindepth 1 | tr '\n' ' ')"
    echo "the empty home is empty again"
}

case "$mode" in
    deb) test_deb ;;
    archive) test_archive ;;
    *) echo "install_and_remove: the package is deb or archive" >&2; exit 2 ;;
esac
echo "$mode: installed, checked and removed"
