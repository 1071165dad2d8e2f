; The installer: puts the saver into the system folder whose savers the
; screen-saver settings list, for every user of the machine, registers its
; uninstaller and, run by hand, offers to make Quillmere the screen saver of
; the person signed in. tools/release.sh builds it and defines:
;   QUILL_PRODUCT  the build's product.nsh (version, publisher)
;   QUILL_SCR64    the 64-bit saver, QUILL_SCR32 the 32-bit one
;   QUILL_LICENSE  the licence, installed beside the uninstaller
;   QUILL_POLICY   the folder of the Group Policy templates, installed there too
;   QUILL_PICTURE  the welcome and finish pages' picture (164 x 314 BMP)
;   QUILL_OUTFILE  the installer to write
;   QUILL_SIGN     (only when signing) a command that signs the file given it
Unicode true
!include "${QUILL_PRODUCT}"
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include WinVer.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${QUILL_PRODUCT_CODE}"
!define SAVER "Quillmere.scr"
!define WINDOWS_11_BUILD 22000
!define DESKTOP_KEY "Control Panel\Desktop"
!define ERROR_ELEVATION_REQUIRED 740
!define ERROR_SUCCESS_REBOOT_REQUIRED 3010
!define ERROR_PRODUCT_VERSION 1638
!define SAVER_WINDOW_CLASS "QuillmereSaverWindow"
; A saver still in use when it goes is moved to this name and deleted as
; Windows next starts; the settings list only *.scr, so it is gone from there.
!define SAVER_ASIDE "${SAVER}.removed"
; Run by the shell of the person signed in (see MakeCurrentSaver); it stays
; for the computer's other users, who may open it to choose Quillmere too.
!define MAKE_SAVER_LINK "Make Quillmere my screen saver.lnk"
; The aquarium in a window of its own, in every user's Start menu.
!define AQUARIUM_LINK "Quillmere Aquarium.lnk"
!define AQUARIUM_WINDOW_CLASS "QuillmereAquarium"

Name "Quillmere ${QUILL_VERSION}"
OutFile "${QUILL_OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\Quillmere"
SetCompressor /SOLID lzma
BrandingText "Quillmere ${QUILL_VERSION}"
ManifestDPIAware true
!ifdef QUILL_SIGN
  !uninstfinalize '${QUILL_SIGN} "%1"'
!endif

!define MUI_ICON "../assets/icons/fish.ico"
!define MUI_UNICON "../assets/icons/fish.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${QUILL_PICTURE}"
!define MUI_WELCOMEPAGE_TITLE "Quillmere ${QUILL_VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Quillmere will be installed for everyone who uses this computer; \
  you will find it in the screen-saver settings.$\r$\n$\r$\nClick Install to continue."
!define MUI_FINISHPAGE_TITLE "Quillmere is installed"
!define MUI_FINISHPAGE_TEXT "You will find Quillmere in the screen-saver settings, where its \
  Settings... button sets the number of fish, their speed and a password."
; The finish page's check box, checked by default; a silent install shows no
; page and so changes no one's screen saver.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Make Quillmere my screen saver"
!define MUI_FINISHPAGE_RUN_FUNCTION MakeCurrentSaver
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Quillmere will be removed for everyone who uses this computer:\
  $\r$\n$SYSDIR\${SAVER}, the screen saver, and the program folder below, with the uninstaller, \
  the licence and the policy templates. Everyone's Quillmere settings (corvelss.ini) stay, for a later install."
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Folder:"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${QUILL_FILE_VERSION}"
VIFileVersion "${QUILL_FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Quillmere"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${QUILL_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${QUILL_VERSION}"
; The uninstaller is written with these too, so they name both.
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Quillmere ${QUILL_VERSION} installer and uninstaller"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${QUILL_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${QUILL_COPYRIGHT}"

; Per machine, in the machine's own registry view (the installer is a 32-bit
; program, which 64-bit Windows would otherwise send to WOW6432Node); only an
; administrator may write the system folder.
!macro MachineScope un
  Function ${un}.onInit
    SetShellVarContext all
    ${If} ${RunningX64}
      SetRegView 64
    ${EndIf}
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
      MessageBox MB_ICONSTOP "Quillmere is installed for every user of this computer: \
        run this as an administrator." /SD IDOK
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
    !if "${un}" == ""
      Call RefuseOverThePackage
    !endif
  FunctionEnd
!macroend

; The Windows Installer package's install (found by the package's upgrade
; code) is not overlaid: each would remove the other's saver.
Function RefuseOverThePackage
  System::Call 'msi::MsiEnumRelatedProductsW(w "{${QUILL_UPGRADE_CODE}}", i 0, i 0, w .r1) i .r0'
  ${If} $0 = 0
    MessageBox MB_ICONSTOP "Quillmere is installed already from its Windows Installer package \
      (Quillmere-${QUILL_VERSION}.msi or an older one). Uninstall it from installed programs \
      first, then run this setup again." /SD IDOK
    SetErrorLevel ${ERROR_PRODUCT_VERSION}
    Quit
  ${EndIf}
FunctionEnd
!insertmacro MachineScope ""
!insertmacro MachineScope "un"

; The system folder as the machine's own programs see it: a 32-bit program on
; 64-bit Windows is otherwise sent to SysWOW64, where no 64-bit saver belongs.
!macro NativeSystemFolder
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
  ${EndIf}
!macroend
!macro RedirectedSystemFolder
  ${If} ${RunningX64}
    ${EnableX64FSRedirection}
  ${EndIf}
!macroend

Section "Quillmere"
  !insertmacro NativeSystemFolder
  SetOutPath "$SYSDIR"
  ; An older saver that is running (the settings page's preview runs the
  ; current one) cannot be overwritten, but it can be moved aside.
  Delete "$SYSDIR\${SAVER}"
  ${If} ${FileExists} "$SYSDIR\${SAVER}"
    Delete "$SYSDIR\${SAVER}.old"
    Rename "$SYSDIR\${SAVER}" "$SYSDIR\${SAVER}.old"
    Delete /REBOOTOK "$SYSDIR\${SAVER}.old"
  ${EndIf}
  ; Windows 11 on ARM runs x64 programs; Windows 10 on ARM emulates x86 only.
  StrCpy $0 32
  ${If} ${IsNativeAMD64}
    StrCpy $0 64
  ${ElseIf} ${IsNativeARM64}
  ${AndIf} ${AtLeastBuild} ${WINDOWS_11_BUILD}
    StrCpy $0 64
  ${EndIf}
  ${If} $0 = 64
    File "/oname=${SAVER}" "${QUILL_SCR64}"
  ${Else}
    File "/oname=${SAVER}" "${QUILL_SCR32}"
  ${EndIf}
  ${GetSize} "$SYSDIR" "/M=${SAVER} /S=0K /G=0" $1 $2 $3
  !insertmacro RedirectedSystemFolder

  SetOutPath "$INSTDIR"
  File "/oname=LICENSE.txt" "${QUILL_LICENSE}"
  SetOutPath "$INSTDIR\policy"
  File "${QUILL_POLICY}\Quillmere.admx"
  SetOutPath "$INSTDIR\policy\en-US"
  File "${QUILL_POLICY}\en-US\Quillmere.adml"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$INSTDIR\${MAKE_SAVER_LINK}" "$SYSDIR\rundll32.exe" \
    "desk.cpl,InstallScreenSaver $SYSDIR\${SAVER}" "$SYSDIR\${SAVER}" 0
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${AQUARIUM_LINK}" "$SYSDIR\${SAVER}" "/w" "$SYSDIR\${SAVER}" 0
  SetShellVarContext current
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $2 $3 $4
  IntOp $1 $1 + $2

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quillmere"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${QUILL_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${QUILL_PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\${SAVER},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  Call LeaveNoTemporaryFolders
SectionEnd

; The screen saver of the person signed in. An elevated installer runs as
; the administrator whose credentials were given, so its HKCU may be another
; person's: the shortcut is opened by the signed-in person's own, unelevated
; shell (an explorer.exe started here hands its file to the running one).
; What it runs is the system's own Install of a saver: it makes Quillmere the
; screen saver and opens the screen-saver settings with it chosen.
Function MakeCurrentSaver
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${MAKE_SAVER_LINK}"'
FunctionEnd

!define CLOSE_WAIT_MS 500
!define CLOSE_TRIES 10

; WM_CLOSE is how other programs stop a running saver; each of its windows is
; asked, for a few seconds at most, as one that stays is asked again. The
; aquarium's windows end so too.
Function un.CloseRunningSaver
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${SAVER_WINDOW_CLASS}"
    ${IfThen} $0 = 0 ${|} FindWindow $0 "${AQUARIUM_WINDOW_CLASS}" ${|}
    ${IfThen} $0 = 0 ${|} ${Break} ${|}
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=${CLOSE_WAIT_MS}
    Sleep ${CLOSE_WAIT_MS}
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= ${CLOSE_TRIES}
FunctionEnd

; Each loaded profile's screen saver (HKCU is one of them) that names the
; removed file, by its long or its short name, is cleared: Windows would show
; no saver at all while it named a file that is gone. $R0 and $R1 are the
; names, set before the file goes.
Function un.ClearSaverChoices
  StrCpy $2 0
  ${Do}
    EnumRegKey $3 HKU "" $2
    ${IfThen} $3 == "" ${|} ${Break} ${|}
    ReadRegStr $4 HKU "$3\${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} $4 == $R0
    ${OrIf} $4 == $R1
      DeleteRegValue HKU "$3\${DESKTOP_KEY}" "SCRNSAVE.EXE"
      Push $3
      Call un.AccountName
      Pop $5
      DetailPrint "Cleared the screen saver of $5"
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
FunctionEnd

; The account a profile's key (its SID) names, as DOMAIN\user, for the
; details; the SID itself where the name cannot be read (an account deleted
; meanwhile). In: the SID on the stack; out: the name on the stack.
Function un.AccountName
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  System::Call 'advapi32::ConvertStringSidToSidW(w r0, *p .r1) i .r2'
  ${If} $2 <> 0
    System::Call 'advapi32::LookupAccountSidW(p 0, p r1, w .r3, *i ${NSIS_MAX_STRLEN}, \
      w .r4, *i ${NSIS_MAX_STRLEN}, *i .r2) i .r2'
    System::Call 'kernel32::LocalFree(p r1)'
    ${If} $2 <> 0
      StrCpy $0 "$3"
      ${IfThen} $4 != "" ${|} StrCpy $0 "$4\$3" ${|}
    ${EndIf}
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; The uninstaller that Uninstall.exe hands the work to runs from a copy in
; $TEMP\~nsuN.tmp; the copy goes when it ends, but not its folder, which it
; cannot remove while it runs. Its folder is removed at the next start of
; Windows, and any such folder left empty by an earlier run at once.
!define MOVEFILE_DELAY_UNTIL_REBOOT 4
!macro LeaveNoTemporaryFolders un
  Function ${un}LeaveNoTemporaryFolders
    FindFirst $0 $1 "$TEMP\~nsu*.tmp"
    ${DoWhile} $1 != ""
      RMDir "$TEMP\$1"
      FindNext $0 $1
    ${Loop}
    FindClose $0
    ${GetFileName} "$EXEDIR" $0
    StrCpy $1 $0 4
    ${If} $1 == "~nsu"
      System::Call 'kernel32::MoveFileExW(w "$EXEDIR", p 0, i ${MOVEFILE_DELAY_UNTIL_REBOOT}) i'
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro LeaveNoTemporaryFolders ""
!insertmacro LeaveNoTemporaryFolders "un."

; Every user's settings file (beside the saver, or in their own profile) stays:
; a later install finds the settings as they were.
Section "Uninstall"
  Call un.CloseRunningSaver
  !insertmacro NativeSystemFolder
  StrCpy $R0 "$SYSDIR\${SAVER}"
  GetFullPathName /SHORT $R1 "$R0"
  ${IfThen} $R1 == "" ${|} StrCpy $R1 $R0 ${|}
  Delete "$SYSDIR\${SAVER}"
  ${If} ${FileExists} "$SYSDIR\${SAVER}"
    ; Still in use: a running image may be renamed, not deleted.
    Delete "$SYSDIR\${SAVER_ASIDE}"
    ClearErrors
    Rename "$SYSDIR\${SAVER}" "$SYSDIR\${SAVER_ASIDE}"
    ${If} ${Errors}
      Delete /REBOOTOK "$SYSDIR\${SAVER}"
    ${Else}
      Delete /REBOOTOK "$SYSDIR\${SAVER_ASIDE}"
    ${EndIf}
    SetRebootFlag true
  ${EndIf}
  !insertmacro RedirectedSystemFolder
  Call un.ClearSaverChoices
  Delete "$INSTDIR\${MAKE_SAVER_LINK}"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${AQUARIUM_LINK}"
  SetShellVarContext current
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\policy\en-US\Quillmere.adml"
  RMDir "$INSTDIR\policy\en-US"
  Delete "$INSTDIR\policy\Quillmere.admx"
  RMDir "$INSTDIR\policy"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Call un.LeaveNoTemporaryFolders
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${If} ${RebootFlag}
    MessageBox MB_ICONINFORMATION "Quillmere is still in use, so its file goes when Windows next \
      starts; until then it is no longer in the screen-saver settings." /SD IDOK
    SetErrorLevel ${ERROR_SUCCESS_REBOOT_REQUIRED}
  ${EndIf}
SectionEnd
