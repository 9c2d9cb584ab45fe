; The installer of kmscale for Windows, made by scripts/build-windows.sh with Debian's makensis:
;
;   makensis -NOCD -INPUTCHARSET UTF8 -DVERSION=2.0 -DWIN64=build-win64 -DWIN32=build-win32
;            -DOUTFILE=dist/x.exe -DICON=build-win64/ui/kmscale.ico -DDOCUMENTS=FOLDER
;            packaging/windows/kmscale.nsi
;
; (FOLDER: the one that holds README.txt and LICENSE.txt as Windows users read them.)
;
; A per-user installation that needs no administrator: the programs go to the user's own
; programs folder (the 64-bit build on 64-bit Windows, the 32-bit one otherwise), with an entry
; in the user's Start menu and in the user's list of installed programs, and an uninstaller that
; removes all of it, with the folders the installation made.
Unicode true
RequestExecutionLevel user
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define PRODUCT "kmscale"
; The Start menu entry is named as the main window is titled (ui/Unit1.cpp), which is what a user
; of the program knows it by.
!define TITLE "Километровый масштаб"
!define PUBLISHER "The kmscale developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; The folder offered: the one given by /D=, else that of an earlier installation, else the
; user's own programs folder, wherever Windows puts it.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 The kmscale developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kmscale.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString Running ${LANG_RUSSIAN} "Программа «${TITLE}» запущена из $INSTDIR. Закройте её и нажмите «Повтор», или нажмите «Отмена», чтобы оставить её установленной."
LangString Running ${LANG_ENGLISH} "${TITLE} (kmscale) is running from $INSTDIR. Close it and press Retry, or press Cancel to leave it installed."

; The topmost folder that this installation made for $INSTDIR ("" when $INSTDIR was there):
; C:\Карты и планы for C:\Карты и планы\kmscale when neither was there.
Var madeFolder

Section "-folders"
  ; The folders about to be made for $INSTDIR, found before anything is written.
  StrCpy $madeFolder ""
  StrCpy $0 "$INSTDIR"
  ${DoUntil} ${FileExists} "$0\*.*"
    StrCpy $madeFolder "$0"
    ${GetParent} "$0" $0
    ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
  ${Loop}
  ${If} $madeFolder == ""
    ; Installed again into the same folder: the folders the first installation made stay its own.
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 == "$INSTDIR"
      ReadRegStr $madeFolder HKCU "${UNINSTALL_KEY}" "MadeFolder"
    ${EndIf}
  ${EndIf}
SectionEnd

; The two builds are two sections, one of them selected at the start, so that the space the
; directory page asks for is that of the programs installed, not of both.
Section "-win64" build64
  SetOutPath "$INSTDIR"
  File "/oname=kmscale.exe" "${WIN64}/kmscale.exe"
  File "/oname=kmscale-cli.exe" "${WIN64}/kmscale-cli.exe"
SectionEnd

Section "-win32" build32
  SetOutPath "$INSTDIR"
  File "/oname=kmscale.exe" "${WIN32}/kmscale.exe"
  File "/oname=kmscale-cli.exe" "${WIN32}/kmscale-cli.exe"
SectionEnd

; /D= is honoured by the installer only unquoted and last; a user quotes a folder with blanks in it
; ("/D=C:\Карты и планы\kmscale"), and so does wine. The quoted form, anywhere on the command line,
; is taken here.
Function QuotedFolder
  ${GetParameters} $0
  StrLen $1 $0
  StrCpy $2 0
  ${DoWhile} $2 < $1
    StrCpy $3 $0 4 $2
    ${If} $3 == '"/D='
      IntOp $2 $2 + 4
      StrCpy $4 $2
      ${DoWhile} $4 < $1
        StrCpy $3 $0 1 $4
        ${IfThen} $3 == '"' ${|} ${ExitDo} ${|}
        IntOp $4 $4 + 1
      ${Loop}
      IntOp $4 $4 - $2
      StrCpy $INSTDIR $0 $4 $2
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
FunctionEnd

Function .onInit
  SetShellVarContext current
  ${If} ${RunningX64}
    !insertmacro UnselectSection ${build32}
  ${Else}
    !insertmacro UnselectSection ${build64}
  ${EndIf}
  Call QuotedFolder
FunctionEnd


Section "-common"
  SetOutPath "$INSTDIR"
  File "/oname=README.txt" "${DOCUMENTS}/README.txt"
  File "/oname=LICENSE.txt" "${DOCUMENTS}/LICENSE.txt"
  ; What an earlier version installed under other names.
  Delete "$INSTDIR\README.md"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\kmscale.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kmscale.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ${If} $madeFolder != ""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$madeFolder"
  ${Else}
    DeleteRegValue HKCU "${UNINSTALL_KEY}" "MadeFolder"
  ${EndIf}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size of the installed folder in KiB, as the list of installed programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; A running program cannot be removed: its folder would stay behind with nothing left to uninstall
; it with. Either program still running is found by opening it for writing, which Windows refuses
; for a program that runs. The user is asked to close it; silently, or when the user cancels, the
; uninstaller stops with status 2 before it removes anything.
Function un.RefuseWhileRunning
  ${ForEach} $1 0 1 + 1
    ${If} $1 == 0
      StrCpy $2 "$INSTDIR\kmscale.exe"
    ${Else}
      StrCpy $2 "$INSTDIR\kmscale-cli.exe"
    ${EndIf}
    ${DoWhile} ${FileExists} $2
      ClearErrors
      FileOpen $0 $2 a
      ${IfNot} ${Errors}
        FileClose $0
        ${ExitDo}
      ${EndIf}
      ${If} ${Silent}
        SetErrorLevel 2
        Abort
      ${EndIf}
      ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY`
        SetErrorLevel 2
        Abort
      ${EndIf}
    ${Loop}
  ${Next}
FunctionEnd

Function un.onInit
  SetShellVarContext current
  Call un.RefuseWhileRunning
FunctionEnd

Section "Uninstall"
  ReadRegStr $madeFolder HKCU "${UNINSTALL_KEY}" "MadeFolder"
  Delete "$SMPROGRAMS\${TITLE}.lnk"
  Delete "$INSTDIR\kmscale.exe"
  Delete "$INSTDIR\kmscale-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The folders this installation made above $INSTDIR, each once it is empty, up to the topmost.
  ${If} $madeFolder != ""
    StrLen $1 $madeFolder
    StrCpy $0 "$INSTDIR"
    ${DoWhile} $0 != $madeFolder
      ${GetParent} "$0" $0
      StrCpy $2 $0 $1
      ${IfThen} $2 != $madeFolder ${|} ${ExitDo} ${|}
      RMDir "$0"
    ${Loop}
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
