#!/usr/bin/env bash
# windows-imports.sh BUILD_DIR
# Lists the DLLs that each Windows binary of the cross build imports, with its
# size, and fails when one is not a DLL that every Windows 10 or later has, or
# when the CLAP imports a DLL that the VST3 does not: both wrap the same
# processor and editor, so a host that loads the one can load the other.
set -euo pipefail
build_dir="$1"
artefacts="$build_dir/host/Tavik_artefacts/Release"

vst3="$artefacts/VST3/Tavik.vst3/Contents/x86_64-win/Tavik.vst3"
clap="$artefacts/CLAP/Tavik.clap"
binaries=(
    "$vst3"
    "$clap"
    "$artefacts/Standalone/Tavik.exe"
    "$build_dir/tools/render/tavik-render.exe"
)

# Windows' own libraries: the kernel, the desktop, graphics and shell, COM,
# audio and MIDI, networking and the C runtime that ships with Windows.
system_dlls="advapi32.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll d3d11.dll dwrite.dll dxgi.dll
gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll opengl32.dll rpcrt4.dll setupapi.dll
shell32.dll shlwapi.dll user32.dll uuid.dll version.dll winhttp.dll wininet.dll winmm.dll ws2_32.dll wsock32.dll
dwmapi.dll dbghelp.dll iphlpapi.dll bcrypt.dll uxtheme.dll avrt.dll mfplat.dll ksuser.dll"

imports_of() { x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print tolower($3)}' | sort -u; }

faults=0
for binary in "${binaries[@]}"; do
    [ -f "$binary" ] || { echo "windows-imports: $binary was not built" >&2; exit 1; }
    imports=$(imports_of "$binary")
    printf '%s (%s bytes): %s\n' "${binary#"$build_dir/"}" "$(stat -c %s "$binary")" "$(echo $imports)"
    for dll in $imports; do
        case " $(echo $system_dlls) " in
            *" $dll "*) ;;
            *) echo "FAIL: ${binary##*/} imports $dll, which Windows does not have"; faults=$((faults + 1)) ;;
        esac
    done
done
for dll in $(comm -23 <(imports_of "$clap") <(imports_of "$vst3")); do
    echo "FAIL: Tavik.clap imports $dll, which the VST3 does not"; faults=$((faults + 1))
done
[ "$faults" -eq 0 ] && echo "windows-imports: every binary imports only Windows' own DLLs, the CLAP none that the VST3 does not"
[ "$faults" -eq 0 ]
