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
LangString NOT_INSTALLED ${LANG_ENGLISH} "Tetrolin could not be installed, and nothing was changed, in"
LangString NOT_INSTALLED ${LANG_RUSSIAN} "Tetrolin не удалось установить, ничего не изменено, в папке"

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

Var Update        ; "1" where an earlier install's entry is there
Var MadeParent    ; the install folder's parent, where this run makes it
Var PlacedTetrolinA
Var PlacedTetrolinB
Var Placeduninstall

; Puts $INSTDIR\NAME.exe.new, written whole, in place of NAME.exe, which is set aside as
; NAME.exe.old until the install has succeeded. Renames need no room on the disk.
!macro PUT_IN_PLACE NAME
    ClearErrors
    ${If} ${FileExists} "$INSTDIR\${NAME}.exe"
        Delete "$INSTDIR\${NAME}.exe.old"
        Rename "$INSTDIR\${NAME}.exe" "$INSTDIR\${NAME}.exe.old"
    ${EndIf}
    ${IfNot} ${Errors}
        Rename "$INSTDIR\${NAME}.exe.new" "$INSTDIR\${NAME}.exe"
    ${EndIf}
    ${If} ${Errors}
        Call Fail
    ${EndIf}
    StrCpy $Placed${NAME} 1
!macroend

; Takes back what the failed run did to NAME.exe: its new file goes, and the earlier one,
; where it was set aside, comes back.
!macro TAKE_BACK NAME
    Delete "$INSTDIR\${NAME}.exe.new"
    ${If} ${FileExists} "$INSTDIR\${NAME}.exe.old"
        Delete "$INSTDIR\${NAME}.exe"
        Rename "$INSTDIR\${NAME}.exe.old" "$INSTDIR\${NAME}.exe"
    ${ElseIf} $Placed${NAME} == 1
        Delete "$INSTDIR\${NAME}.exe"
    ${EndIf}
!macroend

Function Fail
    SetErrorLevel 2
    Abort "$(NOT_INSTALLED) $INSTDIR"
FunctionEnd

Section "Tetrolin"
    ; Known before anything can fail, for .onInstFailed.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "UninstallString"
    ${If} $0 != ""
        StrCpy $Update 1
    ${EndIf}
    Call RefuseWhileRunning
    ; The folder that holds the install folder is removed with it only where the install
    ; made it.
    ${GetParent} "$INSTDIR" $1
    ${IfNot} ${FileExists} "$1\*.*"
        StrCpy $MadeParent $1
    ${EndIf}
    ; Every file is first written whole under a name of its own: a full disk fails the
    ; install before anything is replaced, and .onInstFailed takes back what it wrote.
    SetOutPath "$INSTDIR"
    File "/oname=TetrolinA.exe.new" "${PROGRAMS}/TetrolinA.exe"
    File "/oname=TetrolinB.exe.new" "${PROGRAMS}/TetrolinB.exe"
    ClearErrors
    WriteUninstaller "$INSTDIR\uninstall.exe.new"
    ${If} ${Errors}
        Call Fail
    ${EndIf}
    !insertmacro PUT_IN_PLACE TetrolinA
    !insertmacro PUT_IN_PLACE TetrolinB
    !insertmacro PUT_IN_PLACE uninstall

    ; The shortcuts take their icon from the program's own MAINICON resource.
    ClearErrors
    CreateDirectory "$SMPROGRAMS\Tetrolin"
    CreateShortcut "$SMPROGRAMS\Tetrolin\TetrolinA.lnk" "$INSTDIR\TetrolinA.exe" "" \
        "$INSTDIR\TetrolinA.exe" 0 SW_SHOWNORMAL "" "System A"
    CreateShortcut "$SMPROGRAMS\Tetrolin\TetrolinB.lnk" "$INSTDIR\TetrolinB.exe" "" \
        "$INSTDIR\TetrolinB.exe" 0 SW_SHOWNORMAL "" "System B"

    ; The entry's commands run the uninstaller from a copy outside the folder it removes
    ; and wait for it: run in place, NSIS's uninstaller starts such a copy itself and ends
    ; at once, before the work is done and whatever its outcome. They end with the copy's
    ; exit code (2 where a program of the installation runs).
    !define RUN_COPY '"$SYSDIR\cmd.exe" /d /s /v:on /c "copy /y "$INSTDIR\uninstall.exe" "%TEMP%\tetrolin-uninstall.exe" >nul && "%TEMP%\tetrolin-uninstall.exe"'
    ; _?= takes the rest of its command line: no space before the next "&".
    !define THEN_EXIT '_?=$INSTDIR& set code=!errorlevel!& del "%TEMP%\tetrolin-uninstall.exe"& exit !code!"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '${RUN_COPY} ${THEN_EXIT}'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '${RUN_COPY} /S ${THEN_EXIT}'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tetrolin"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TetrolinA.exe,0"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${If} $MadeParent != ""
        WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$MadeParent"
    ${EndIf}
    ${If} ${Errors}
        Call Fail
    ${EndIf}
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    ; Only now do the earlier files go.
    Delete "$INSTDIR\TetrolinA.exe.old"
    Delete "$INSTDIR\TetrolinB.exe.old"
    Delete "$INSTDIR\uninstall.exe.old"
SectionEnd

; A failed install leaves the machine as it found it: the earlier install whole, or
; nothing of Tetrolin.
Function .onInstFailed
    !insertmacro TAKE_BACK TetrolinA
    !insertmacro TAKE_BACK TetrolinB
    !insertmacro TAKE_BACK uninstall
    ${If} $Update != 1
        Delete "$SMPROGRAMS\Tetrolin\TetrolinA.lnk"
        Delete "$SMPROGRAMS\Tetrolin\TetrolinB.lnk"
        RMDir "$SMPROGRAMS\Tetrolin"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
    ; Each only where empty: a folder that held files before holds them still. The
    ; install folder is the working folder, which the system removes from no process.
    SetOutPath "$TEMP"
    RMDir "$INSTDIR"
    ${If} $MadeParent != ""
        RMDir "$MadeParent"
    ${EndIf}
FunctionEnd

!macro DELETE_SPARES NAME
    Delete "$INSTDIR\${NAME}.exe.new"
    Delete "$INSTDIR\${NAME}.exe.old"
!macroend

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
    ; What an install cut short (the machine stopped) could leave of its own.
    !insertmacro DELETE_SPARES TetrolinA
    !insertmacro DELETE_SPARES TetrolinB
    !insertmacro DELETE_SPARES uninstall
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
