#!/usr/bin/env bash
# installer_installs_and_removes.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR SETUP_EXE [SHOTS_DIR]
#
# The Windows installer under Wine, in a Wine prefix made afresh for this run
# (WINDOWS_BUILD_DIR/installer-test), as a user on a new machine would meet it:
#
#   1. a silent install (/S): every file where it belongs (the CLAP in
#      Common Files\CLAP) and byte-identical to the Windows build's, the
#      Start-menu shortcut, the entry in "Apps and features" (wine reg
#      query), the version and publisher in the file
#      properties of the installer and its uninstaller, the artwork's icon in
#      the app and the installer; the installed tavik-render.exe renders the
#      demo byte-identical to the Linux tavik-render, and the project's
#      Windows VST3 and CLAP hosts load the VST3 and the CLAP from the Common
#      Files folders and render what the Linux VST3 and CLAP render;
#   2. a second silent install over the first, with the app's settings
#      written meanwhile, then a silent uninstall: the prefix is as it was
#      before the first install but for the settings, which stay;
#   3. an install and an uninstall with /RemoveSettings: the prefix is as it
#      was, settings gone too;
#   4. with SHOTS_DIR, one interactive run on a virtual display: a screenshot
#      of its first page, SHOTS_DIR/installer-first-page.png.
#
# "As it was" compares every file and folder of drive C: and every registry
# key and value with what the fresh prefix held, and prints the difference.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/virtual-session.sh"
source "$here/wine-session.sh"
linux_dir="$(realpath "$1")"
windows_dir="$(realpath "$2")"
setup="$(realpath "$3")"
shots="${4:+$(realpath -m "$4")}"
release="$windows_dir/host/Tavik_artefacts/Release"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux_dir/CMakeCache.txt")"

# A private home and work folder (which Wine's own files do not reach).
session_begin
cd "$session_work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A prefix of its own, made now. Wine would otherwise also copy the
# Start-menu shortcut into the Linux desktop's menus.
prefix_home="$windows_dir/installer-test"
rm -rf "$prefix_home"
mkdir -p "$prefix_home"
start=$SECONDS
wine_begin "$prefix_home"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
# Wine's first start finishes some of its set-up in the next one.
wine_run cmd /c exit
echo "a fresh Wine prefix in $(( SECONDS - start )) s"

drive_c="$WINEPREFIX/drive_c"
vst3_folder="$drive_c/Program Files/Common Files/VST3"
clap_folder="$drive_c/Program Files/Common Files/CLAP"
app_folder="$drive_c/Program Files/Orvalmere/Tavik"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavik.lnk"
settings_folder="$drive_c/users/$(id -un)/AppData/Roaming/Tavik"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavik'

# What the prefix holds: its files and folders, and its registry without the
# save times. Wine rewrites its display adapters' device class keys at every
# start (a driver date, default values), whatever ran: they are left out.
snapshot() {
    "$wine_server" -w
    (cd "$WINEPREFIX" && find drive_c -printf '%y %p\n' | LC_ALL=C sort) > "$1.files"
    for hive in system.reg user.reg userdef.reg; do
        awk '/^\[/ { sub(/\] [0-9]+$/, "]"); skip = index($0, "[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\") == 1 }
             /^#time=/ { next }
             !skip' "$WINEPREFIX/$hive"
    done > "$1.registry"
}

# The difference between two snapshots, one line per entry, without the
# uninstaller's own copy: like every NSIS uninstaller it runs from a copy in
# %TEMP%, which Windows deletes at the next restart
# (PendingFileRenameOperations).
difference() {
    { diff "$1.files" "$2.files"; diff "$1.registry" "$2.registry"; } | grep '^[<>]' \
        | grep -v -e 'users/[^/]*/Temp/~nsu[^/]*' -e '"PendingFileRenameOperations"=.*~nsu' || true
}

run_setup() {
    local started=$SECONDS
    wine_run "$setup" "$@" || { fail "$(basename "$setup") $* exited with status $?"; return 1; }
    echo "$(basename "$setup") $*: $(( SECONDS - started )) s"
}

uninstall() {
    local started=$SECONDS
    [ -f "$app_folder/Uninstall.exe" ] || { fail "no uninstaller in $app_folder"; return 1; }
    wine_run "$app_folder/Uninstall.exe" "$@" || fail "Uninstall.exe $* exited with status $?"
    echo "Uninstall.exe $*: $(( SECONDS - started )) s"
}

# The file properties' strings of a Windows binary, NAME=VALUE a line.
version_strings() {
    wrestool -x --raw --type=16 "$1" | strings -el | sed -n '/^StringFileInfo$/,/^VarFileInfo$/p' | sed '1,2d;$d' | paste -d= - -
}

# The largest image of a Windows binary's icon, as a PNG.
largest_icon() {
    local index
    wrestool -x --type=14 "$1" > "$2.ico" 2>/dev/null && [ -s "$2.ico" ] || return 1
    index="$(identify -format '%w %p\n' "$2.ico" | sort -n | tail -n 1 | cut -d' ' -f2)"
    convert "$2.ico[$index]" "$2"
}

check_installed_files() {
    local when="$1"
    diff -r "$release/VST3/Tavik.vst3" "$vst3_folder/Tavik.vst3" > /dev/null \
        || fail "$when: Common Files\\VST3\\Tavik.vst3 is not the Windows build's bundle"
    cmp -s "$release/CLAP/Tavik.clap" "$clap_folder/Tavik.clap" \
        || fail "$when: Common Files\\CLAP\\Tavik.clap is not the Windows build's CLAP"
    cmp -s "$release/Standalone/Tavik.exe" "$app_folder/Tavik.exe" || fail "$when: Tavik.exe is not the Windows build's"
    cmp -s "$windows_dir/tools/render/tavik-render.exe" "$app_folder/tavik-render.exe" \
        || fail "$when: tavik-render.exe is not the Windows build's"
    [ -f "$app_folder/Uninstall.exe" ] || fail "$when: no Uninstall.exe"
    [ -f "$shortcut" ] && strings "$shortcut" | grep -qi 'Orvalmere\\Tavik\\Tavik.exe' \
        || fail "$when: no Start-menu shortcut to Tavik.exe"
}

snapshot fresh

echo "-- 1. silent install"
run_setup /S
snapshot installed
echo "installed (new in the prefix):"
difference fresh installed | sed -n 's/^> [fd] drive_c/  C:/p'
check_installed_files "install"

wine_run reg query "$uninstall_key" | tr -d '\r' > entry.txt || fail "no $uninstall_key in the registry"
sed 's/^/  /' entry.txt
installed_kib=$(find "$vst3_folder/Tavik.vst3" "$clap_folder/Tavik.clap" "$app_folder/Tavik.exe" "$app_folder/tavik-render.exe" \
                    -type f -printf '%s\n' \
                | awk '{ s += $1 } END { print int(s / 1024) }')
# name | type | value (a pattern for the whole value)
entries=(
    "DisplayName|REG_SZ|Tavik"
    "Publisher|REG_SZ|Orvalmere"
    "DisplayVersion|REG_SZ|$version"
    "InstallLocation|REG_SZ|C:\\\\Program Files\\\\Orvalmere\\\\Tavik"
    "UninstallString|REG_SZ|\"C:\\\\Program Files\\\\Orvalmere\\\\Tavik\\\\Uninstall.exe\""
    "QuietUninstallString|REG_SZ|\"C:\\\\Program Files\\\\Orvalmere\\\\Tavik\\\\Uninstall.exe\" /S"
    "EstimatedSize|REG_DWORD|0x[0-9a-f]*"
)
for entry in "${entries[@]}"; do
    IFS='|' read -r name type value <<<"$entry"
    grep -Eq "^ +$name +$type +$value\$" entry.txt || fail "the uninstall entry has no $name of $type $value"
done
estimated=$(( $(awk '$1 == "EstimatedSize" { print $3 }' entry.txt) ))
awk -v e="$estimated" -v s="$installed_kib" 'BEGIN { exit !(e >= 0.98 * s && e <= 1.02 * s + 64) }' \
    || fail "EstimatedSize is $estimated KiB; the installed files take $installed_kib KiB"

for binary in "$setup" "$app_folder/Uninstall.exe"; do
    properties="$(version_strings "$binary" | tr '\n' ';')"
    echo "$(basename "$binary") properties: $properties"
    for wanted in "ProductName=Tavik" "CompanyName=Orvalmere" "FileVersion=$version" "ProductVersion=$version"; do
        grep -q "\(^\|;\)$wanted" <<<"$properties" || fail "$(basename "$binary") has no $wanted in its file properties"
    done
done

# The app and the installer show the app's icon, the one the build made
# from the artwork (tools/app-icon.sh).
for binary in "$app_folder/Tavik.exe" "$setup"; do
    icon="icon-$(basename "$binary" .exe).png"
    if largest_icon "$binary" "$icon"; then
        rmse="$({ compare -metric RMSE "$icon" "$windows_dir/app-icon/tavik.png" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p')"
        echo "$(basename "$binary") icon: $(identify -format '%wx%h' "$icon"), RMSE against the app icon $rmse"
        awk -v d="$rmse" 'BEGIN { exit !(d != "" && d < 0.02) }' || fail "$(basename "$binary")'s icon is not the app icon"
    else
        fail "$(basename "$binary") has no icon"
    fi
done

"$linux_dir/tools/render/tavik-render" --demo linux-demo.wav > /dev/null || fail "the Linux tavik-render did not run"
wine_run "$app_folder/tavik-render.exe" --demo installed-demo.wav > /dev/null || fail "the installed tavik-render.exe did not run"
cmp -s linux-demo.wav installed-demo.wav && echo "the installed tavik-render.exe renders the demo as the Linux one does" \
    || fail "the installed tavik-render.exe renders another demo than the Linux tavik-render"

sox -R -n -r 48000 -c 2 -b 24 in.wav synth 1 sine 55 sine mix 40-400 gain -n -1
"$linux_dir/tests/host/tavik_vst3_console_host" "$linux_dir/host/Tavik_artefacts/Release/VST3/Tavik.vst3" \
    render in.wav linux-vst3.wav 0=0.7 1=1 > /dev/null || fail "the Linux VST3 host did not render"
wine_run "$windows_dir/tests/windows/tavik_vst3_console_host.exe" \
    'C:\Program Files\Common Files\VST3\Tavik.vst3\Contents\x86_64-win\Tavik.vst3' render in.wav installed-vst3.wav 0=0.7 1=1 > /dev/null \
    || fail "the Windows VST3 host did not load the VST3 from Common Files"
cmp -s linux-vst3.wav installed-vst3.wav && echo "the VST3 in Common Files\\VST3 renders the Linux VST3's samples" \
    || fail "the VST3 in Common Files\\VST3 renders other samples than the Linux VST3"
sox -V1 in.wav -t f32 in.f32
"$linux_dir/tests/clap/tavik_clap_host" render "$linux_dir/host/Tavik_artefacts/Release/CLAP/Tavik.clap" \
    com.orvalmere.tavik 48000 512 separate in.f32 linux-clap.f32 0=0.7 1=1 > /dev/null || fail "the Linux CLAP host did not render"
wine_run "$windows_dir/tests/windows/tavik_clap_host.exe" render 'C:\Program Files\Common Files\CLAP\Tavik.clap' \
    com.orvalmere.tavik 48000 512 separate in.f32 installed-clap.f32 0=0.7 1=1 > /dev/null \
    || fail "the Windows CLAP host did not load the CLAP from Common Files"
[ -s linux-clap.f32 ] && cmp -s linux-clap.f32 installed-clap.f32 && echo "the CLAP in Common Files\\CLAP renders the Linux CLAP's samples" \
    || fail "the CLAP in Common Files\\CLAP renders other samples than the Linux CLAP"

echo "-- 2. install over it, then uninstall; the app's settings stay"
mkdir -p "$settings_folder"
echo '<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="Zoom" val="150"/></PROPERTIES>' > "$settings_folder/Tavik.settings"
run_setup /S
check_installed_files "install over an install"
snapshot reinstalled
left="$(difference installed reinstalled | grep -v 'AppData/Roaming/Tavik' || true)"
[ -z "$left" ] || { fail "an install over an install changed the prefix otherwise than the first:"; echo "$left"; }
uninstall /S
snapshot uninstalled
left="$(difference fresh uninstalled)"
echo "after the uninstall, the prefix differs from the fresh one in:"
echo "${left:-  nothing}" | sed 's/^/  /'
expected="$(printf '> d drive_c/users/%s/AppData/Roaming/Tavik\n> f drive_c/users/%s/AppData/Roaming/Tavik/Tavik.settings' "$(id -un)" "$(id -un)")"
[ "$left" = "$expected" ] || fail "the uninstall left other things than the app's settings folder"

echo "-- 3. install, then uninstall with /RemoveSettings"
run_setup /S
uninstall /S /RemoveSettings
snapshot removed
left="$(difference fresh removed)"
[ -z "$left" ] || { fail "after an uninstall with /RemoveSettings the prefix is not as it was:"; echo "$left"; }
[ -z "$left" ] && echo "after an uninstall with /RemoveSettings the prefix is as it was"

if [ -n "$shots" ]; then
    echo "-- 4. the installer's first page, on a virtual display"
    session_start_display 1024x768
    session_start wm openbox
    session_start installer "$wine_program" "$setup"
    if session_wait_for_window "^Tavik $version Setup\$" 40; then
        # The page is drawn once the window shows; a screenshot of an
        # undrawn window has a handful of colours, the page's artwork many.
        mkdir -p "$shots"
        page="$shots/installer-first-page.png"
        for _ in $(seq 1 20); do
            sleep 0.5
            import -window "$session_window" "$page"
            [ "$(identify -format '%k' "$page")" -ge 256 ] && break
        done
        echo "first page: $(identify -format '%wx%h, %k colours' "$page"), $page"
        [ "$(identify -format '%k' "$page")" -ge 256 ] || fail "the installer's first page was not drawn"
    else
        fail "the interactive installer showed no window"
    fi
    # Ends the installer and whatever it started in this prefix.
    "$wine_server" -k || true
fi

[ "$failures" -eq 0 ] && echo "installer: installs, replaces and removes itself as it should"
[ "$failures" -eq 0 ]
