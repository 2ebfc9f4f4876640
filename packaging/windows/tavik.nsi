; Tavik's Windows installer. tools/package.sh builds it with Debian's makensis:
;   makensis -DVERSION=1.1.2 -DSTAGE=FOLDER -DOUTFILE=SETUP.exe tavik.nsi
; where FOLDER holds Tavik.vst3 (the bundle), Tavik.clap, Tavik.exe,
; tavik-render.exe, LICENSE.txt and tavik.ico.
;
; It installs the VST3 bundle into the 64-bit Common Files\VST3 folder and the
; CLAP into Common Files\CLAP, where hosts look, and the app and the renderer
; into Program Files\Orvalmere\Tavik (or the folder chosen), with a Start-menu
; shortcut, an uninstaller and an entry in "Apps and features". The
; uninstaller removes all of that; the app's settings (%APPDATA%\Tavik) stay
; unless the user asks for them to go (a box on its components page, or
; /RemoveSettings on its command line).

!ifndef VERSION | STAGE | OUTFILE
    !error "define VERSION, STAGE and OUTFILE (tools/package.sh does)"
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include Sections.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavik"
!define VST3_FOLDER "$COMMONFILES64\VST3"
!define CLAP_FOLDER "$COMMONFILES64\CLAP"
!define PUBLISHER_FOLDER "$PROGRAMFILES64\Orvalmere"
; %PROGRAMDATA%\VST3 Presets\Orvalmere\Tavik: $APPDATA is ProgramData in the
; all-users context that .onInit sets.
!define PRESETS_ROOT "$APPDATA\VST3 Presets"
!define PRESETS_FOLDER "${PRESETS_ROOT}\Orvalmere\Tavik"

Name "Tavik ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${PUBLISHER_FOLDER}\Tavik"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Orvalmere Tavik ${VERSION}"

!define MUI_ICON "${STAGE}\tavik.ico"
!define MUI_UNICON "${STAGE}\tavik.ico"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This will install Tavik ${VERSION}, a low-end audio effect by Orvalmere, as a VST3 plug-in, a CLAP plug-in, a Standalone app and an offline renderer.$\r$\n$\r$\nClose your audio applications before you go on.$\r$\n$\r$\n$_CLICK"
!define MUI_DIRECTORYPAGE_TEXT_TOP "The Standalone app and the renderer go into this folder. The VST3 and CLAP plug-ins always go into the VST3 and CLAP folders under Common Files, where hosts look for them."
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tavik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start the Standalone app"
!define MUI_FINISHPAGE_RUN_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The file properties of the installer and of the uninstaller it writes.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Tavik"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "Orvalmere"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Installs and removes Tavik ${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright 2026 Orvalmere. GPL-3.0-or-later."

; Everything an install puts in the app's folder, the VST3 folder, the CLAP
; folder, the VST3 presets folder and the Start menu: an install first
; removes what an earlier one left, so that it replaces it whatever was chosen
; then, and the uninstaller removes it all (of the presets, the factory
; presets' files).
!macro RemoveInstalledFiles FOLDER
    Delete "${FOLDER}\Tavik.exe"
    Delete "${FOLDER}\tavik-render.exe"
    Delete "${FOLDER}\Uninstall.exe"
    RMDir "${FOLDER}"
    RMDir "${PUBLISHER_FOLDER}"
    RMDir /r "${VST3_FOLDER}\Tavik.vst3"
    RMDir "${VST3_FOLDER}"
    Delete "${CLAP_FOLDER}\Tavik.clap"
    RMDir "${CLAP_FOLDER}"
    !include "${STAGE}\remove-presets.nsh"
    RMDir "${PRESETS_FOLDER}"
    RMDir "${PRESETS_ROOT}\Orvalmere"
    RMDir "${PRESETS_ROOT}"
    Delete "$SMPROGRAMS\Tavik.lnk"
!macroend

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "-Earlier install"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        !insertmacro RemoveInstalledFiles "$0"
    ${EndIf}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Section "VST3 plug-in" SectionVst3
    SetOutPath "${VST3_FOLDER}"
    File /r "${STAGE}\Tavik.vst3"
    SetOutPath "${PRESETS_FOLDER}"
    File "${STAGE}\VST3 Presets\*.vstpreset"
SectionEnd

Section "CLAP plug-in" SectionClap
    SetOutPath "${CLAP_FOLDER}"
    File "${STAGE}\Tavik.clap"
SectionEnd

Section "Standalone app" SectionApp
    SetOutPath "$INSTDIR"
    File "${STAGE}\Tavik.exe"
    CreateShortcut "$SMPROGRAMS\Tavik.lnk" "$INSTDIR\Tavik.exe" "" "$INSTDIR\Tavik.exe" 0 SW_SHOWNORMAL "" "Tavik, a low-end audio effect"
SectionEnd

Section "Offline renderer (tavik-render)" SectionRenderer
    SetOutPath "$INSTDIR"
    File "${STAGE}\tavik-render.exe"
SectionEnd

!macro AddSizeOf SECTION
    ${If} ${SectionIsSelected} ${SECTION}
        SectionGetSize ${SECTION} $1
        IntOp $0 $0 + $1
    ${EndIf}
!macroend

Section "-Uninstaller and Apps and features"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; The installed size in KiB, as the entry states it.
    StrCpy $0 0
    !insertmacro AddSizeOf ${SectionVst3}
    !insertmacro AddSizeOf ${SectionClap}
    !insertmacro AddSizeOf ${SectionApp}
    !insertmacro AddSizeOf ${SectionRenderer}

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tavik"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Orvalmere"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Uninstall.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://orvalmere.com"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionVst3} "The VST3 plug-in, for hosts: Common Files\VST3\Tavik.vst3, and its factory presets in ProgramData\VST3 Presets\Orvalmere\Tavik."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionClap} "The CLAP plug-in, for hosts: Common Files\CLAP\Tavik.clap, with a stereo and a mono Tavik."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionApp} "Tavik.exe, the Standalone app, with a shortcut in the Start menu."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionRenderer} "tavik-render.exe, which renders audio files through Tavik from the command line."
!insertmacro MUI_FUNCTION_DESCRIPTION_END


Section "-un.Tavik"
    !insertmacro RemoveInstalledFiles "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Your settings (%APPDATA%\Tavik)" SectionSettings
    SetShellVarContext current
    RMDir /r "$APPDATA\Tavik"
    SetShellVarContext all
SectionEnd

; After the sections, whose numbers it needs.
Function un.onInit
    SetRegView 64
    SetShellVarContext all
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/RemoveSettings" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionSettings}
    ${EndIf}
FunctionEnd
