; The installer: puts the saver into the system folder whose savers the
; screen-saver settings list, for every user of the machine, registers its
; uninstaller and, run by hand, offers to make Quillmere the installing
; user's screen saver. tools/release.sh builds it and defines:
;   QUILL_PRODUCT  the build's product.nsh (version, publisher)
;   QUILL_SCR64    the 64-bit saver, QUILL_SCR32 the 32-bit one
;   QUILL_OUTFILE  the installer to write
;   QUILL_SIGN     (only when signing) a command that signs the file given it
Unicode true
!include "${QUILL_PRODUCT}"
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmere"
!define SAVER "Quillmere.scr"
!define DESKTOP_KEY "Control Panel\Desktop"
!define ERROR_ELEVATION_REQUIRED 740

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
!define MUI_WELCOMEPAGE_TEXT "Setup will install the Quillmere screen saver ${QUILL_VERSION} for \
  every user of this computer. It then shows in the list of the screen-saver settings.$\r$\n$\r$\n\
  Click Install to continue."
!define MUI_FINISHPAGE_TEXT "Quillmere ${QUILL_VERSION} is installed. Its settings are under \
  Settings... in the screen-saver settings."
; The finish page's check box, checked by default; a silent install shows no
; page and so changes no one's screen saver.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Make Quillmere my screen saver"
!define MUI_FINISHPAGE_RUN_FUNCTION MakeCurrentSaver
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${QUILL_FILE_VERSION}"
VIFileVersion "${QUILL_FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Quillmere"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${QUILL_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${QUILL_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Quillmere ${QUILL_VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${QUILL_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 the Quillmere authors"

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
  FunctionEnd
!macroend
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
  ${If} ${RunningX64}
    File "/oname=${SAVER}" "${QUILL_SCR64}"
  ${Else}
    File "/oname=${SAVER}" "${QUILL_SCR32}"
  ${EndIf}
  ${GetSize} "$SYSDIR" "/M=${SAVER} /S=0K /G=0" $1 $2 $3
  !insertmacro RedirectedSystemFolder

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ${GetSize} "$INSTDIR" "/M=Uninstall.exe /S=0K /G=0" $2 $3 $4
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
SectionEnd

!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATEINIFILE_SENDCHANGE 3

; The installing user's screen saver, as the screen-saver settings set it,
; and the system told of the change.
Function MakeCurrentSaver
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\${SAVER}"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
  System::Call "user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, \
    i ${SPIF_UPDATEINIFILE_SENDCHANGE})"
FunctionEnd

; Every user's settings file (beside the saver, or in their own profile) stays:
; a later install finds the settings as they were.
Section "Uninstall"
  !insertmacro NativeSystemFolder
  Delete /REBOOTOK "$SYSDIR\${SAVER}"
  !insertmacro RedirectedSystemFolder
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
