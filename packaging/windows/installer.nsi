; The Windows installer of Keystrel, made by scripts/package-windows:
;   makensis -DVERSION=... -DSRCDIR=... -DFILES=... -DUNFILES=... -DOUTFILE=... -DICON=... installer.nsi
; SRCDIR is the program folder as scripts/test-windows deploys it, with
; FILES and UNFILES name the lists of what to install and what to remove.
;
; The program keeps its settings (Keystrel.xml) and its projects (PROJECTS)
; beside its executable, so it goes to a folder the user can write to: the
; per-user programs folder, without administrator rights. The uninstaller
; removes what this installer put there and leaves the projects, the
; settings and anything else the user added.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Keystrel ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Keystrel"
InstallDirRegKey HKCU "Software\Keystrel" "InstallDir"
BrandingText "Keystrel ${VERSION}"
LicenseData "${SRCDIR}/LICENSES/THIRD-PARTY.txt"
LicenseText "Keystrel contains these open-source libraries:" "Next >"
ShowInstDetails show

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Keystrel"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Keystrel"
  SetShellVarContext current
  !include "${FILES}"
  CreateDirectory "$INSTDIR\MASTER"
  CreateDirectory "$INSTDIR\LANGUAGE"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Keystrel.lnk" "$INSTDIR\keystrel.exe" "" "$INSTDIR\keystrel.exe" 0
  WriteRegStr HKCU "Software\Keystrel" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Keystrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\keystrel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !include "${UNFILES}"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\Keystrel.lnk"
  ; Only when empty: the firmware, language files and projects the user put
  ; there stay, and so does the folder holding them.
  RMDir "$INSTDIR\MASTER"
  RMDir "$INSTDIR\LANGUAGE"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Keystrel"
SectionEnd
