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
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tetrolin"
!define PUBLISHER "The Tetrolin developers"

Name "Tetrolin ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
; A file that cannot be written ends the install as failed, silent or not; it is never
; skipped.
AllowSkipFiles off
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

LangString RUNNING ${LANG_ENGLISH} "Close the running program, then press Retry:"
LangString RUNNING ${LANG_RUSSIAN} "Закройте запущенную программу и нажмите «Повтор»:"
LangString STILL_RUNNING ${LANG_ENGLISH} "A program of Tetrolin is running:"
LangString STILL_RUNNING ${LANG_RUSSIAN} "Программа Tetrolin запущена:"
LangString NOT_REMOVED ${LANG_ENGLISH} "A program of Tetrolin cannot be removed:"
LangString NOT_REMOVED ${LANG_RUSSIAN} "Программу Tetrolin нельзя удалить:"

; Appends NAME to $R0 where $INSTDIR\NAME.exe runs: the system lets no one open a running
; program's file for writing. Opened, it is closed unchanged.
!macro RUNNING NAME
    ${If} ${FileExists} "$INSTDIR\${NAME}.exe"
        ClearErrors
        FileOpen $0 "$INSTDIR\${NAME}.exe" a
        ${If} ${Errors}
            StrCpy $R0 "$R0 ${NAME}.exe"
        ${Else}
            FileClose $0
        ${EndIf}
    ${EndIf}
!macroend

; While a program of the installation runs, nothing is replaced or removed: the user is
; asked to close it; silent, or on Cancel, the run ends as failed (exit code 2) before it
; has changed anything.
!macro REFUSE_WHILE_RUNNING PREFIX
Function ${PREFIX}RefuseWhileRunning
    ${Do}
        StrCpy $R0 ""
        !insertmacro RUNNING TetrolinA
        !insertmacro RUNNING TetrolinB
        ${If} $R0 == ""
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RUNNING)$R0" /SD IDCANCEL IDRETRY retry
        DetailPrint "$(STILL_RUNNING)$R0"
        SetErrorLevel 2
        Abort "$(STILL_RUNNING)$R0"
        retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro REFUSE_WHILE_RUNNING ""
!insertmacro REFUSE_WHILE_RUNNING "un."

Section "Tetrolin"
    Call RefuseWhileRunning
    ; The folder that holds the install folder is removed with it only where the install
    ; made it.
    ${GetParent} "$INSTDIR" $1
    ${IfNot} ${FileExists} "$1\*.*"
        WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$1"
    ${EndIf}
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
    Call un.RefuseWhileRunning
    ; Only what the installer put there: a file of the user's own in the folder stays, and
    ; so does the folder. The programs go first: where one cannot, the entry that removes
    ; it stays, and the run fails.
    ClearErrors
    Delete "$INSTDIR\TetrolinA.exe"
    Delete "$INSTDIR\TetrolinB.exe"
    ${If} ${Errors}
        SetErrorLevel 2
        Abort "$(NOT_REMOVED) $INSTDIR"
    ${EndIf}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Tetrolin\TetrolinA.lnk"
    Delete "$SMPROGRAMS\Tetrolin\TetrolinB.lnk"
    RMDir "$SMPROGRAMS\Tetrolin"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "MadeFolder"
    ${If} $1 != ""
        RMDir "$1"
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
