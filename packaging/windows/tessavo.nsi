; The Windows installer: per user, without administrator rights, into the user's own
; programs folder, with a Start menu entry and an uninstaller. scripts/windows/package
; builds it with makensis and these definitions:
;   VERSION  the program's version   OUTFILE  the installer to write
;   FILES    the generated list of the gathered files (scripts/windows/gather), as the
;            macros Install_Files and Remove_Files
; The uninstaller removes only the files it installed: when the program folder is the
; workspace (a folder the user can write), the user's MASTER, PROJECTS, LANGUAGE and
; Tessavo.xml stay, and so does the folder.
Unicode true
; The 32-bit stub would need a 32-bit system layer; the programs are 64-bit anyway.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessavo"

Name "Tessavo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tessavo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Tessavo"
    SetOutPath "$INSTDIR"
    !insertmacro Install_Files
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tessavo.lnk" "$INSTDIR\tessavo.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tessavo"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quorix"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tessavo.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !insertmacro Remove_Files
    Delete "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\Tessavo.lnk"
    ; Without /r: a folder still holding the user's files stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
