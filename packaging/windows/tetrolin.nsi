; The Windows installer of both programs, built on Linux with makensis:
;   makensis -DVERSION=1.0.0 -DPROGRAMS=DIR -DICON=tetrolin.ico -DOUTFILE=setup.exe tetrolin.nsi
; DIR holds TetrolinA.exe and TetrolinB.exe. It installs for the current user, without
; administrator rights, and runs silently with /S; so does its uninstaller.

Unicode true
Target amd64-unicode

!ifndef VERSION | PROGRAMS | ICON | OUTFILE
    !error "VERSION, PROGRAMS, ICON and OUTFILE are given with -D"
!endif

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tetrolin"
!define PUBLISHER "The Tetrolin developers"

Name "Tetrolin ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Tetrolin"
SetCompressor /SOLID lzma
; The same input gives the same installer, byte for byte.
SetDateSave off
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tetrolin"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "Tetrolin ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

Section "Tetrolin"
    SetOutPath "$INSTDIR"
    File "${PROGRAMS}/TetrolinA.exe"
    File "${PROGRAMS}/TetrolinB.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcuts take their icon from the program's own MAINICON resource.
    CreateDirectory "$SMPROGRAMS\Tetrolin"
    CreateShortcut "$SMPROGRAMS\Tetrolin\TetrolinA.lnk" "$INSTDIR\TetrolinA.exe" "" \
        "$INSTDIR\TetrolinA.exe" 0 SW_SHOWNORMAL "" "System A"
    CreateShortcut "$SMPROGRAMS\Tetrolin\TetrolinB.lnk" "$INSTDIR\TetrolinB.exe" "" \
        "$INSTDIR\TetrolinB.exe" 0 SW_SHOWNORMAL "" "System B"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tetrolin"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TetrolinA.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; Only what the installer put there: a file of the user's own in the folder stays, and
    ; so does the folder.
    Delete "$INSTDIR\TetrolinA.exe"
    Delete "$INSTDIR\TetrolinB.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Tetrolin\TetrolinA.lnk"
    Delete "$SMPROGRAMS\Tetrolin\TetrolinB.lnk"
    RMDir "$SMPROGRAMS\Tetrolin"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
