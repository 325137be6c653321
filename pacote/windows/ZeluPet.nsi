; ZeluPet's installer for Windows (makensis, from scripts/windows-package).
; ZeluPet.exe goes beside the pet's files (the folder of Vopel.exe) with the
; versao.ini the updater reads; two Start-menu entries; an uninstaller that
; takes away only what this put there, so the pet's files and the user's data
; stay. /S runs it without a page, /D=<folder> (last) picks the folder.
;
; Given on makensis' command line:
;   VERSAO   the program's version (aaaa.mm.dd.hhmm)
;   LISTAS   folder of instalar.nsh, remover.nsh and versao.ini
;   SAIDA    the installer to write
;   ICONE    the program's icon (.ico)

; A 64-bit installer for a 64-bit program (the 32-bit stub would also need
; a 32-bit Windows layer that a 64-bit-only system, or wine64, lacks).
Target amd64-unicode
ManifestDPIAware true
; Program Files and the Start menu of every user.
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define CHAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZeluPet"
!define DESINSTALADOR "Desinstalar-ZeluPet.exe"
!define MENU "$SMPROGRAMS\Vopel"

Name "ZeluPet"
OutFile "${SAIDA}"
InstallDir "$PROGRAMFILES64\Vopel"
InstallDirRegKey HKLM "${CHAVE}" "InstallLocation"
BrandingText "ZeluPet ${VERSAO}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductName" "ZeluPet"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ZeluPet, o companheiro do Vopel"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Equipe ZeluPet"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "ZeluPet ${VERSAO}"
!define MUI_WELCOMEPAGE_TEXT "O ZeluPet é o companheiro do Vopel: a conversa, as interações, os lembretes, a loja, as contas à pagar, a atualização e o apoio.$\r$\n$\r$\nEle fica na pasta do Vopel, ao lado do Vopel.exe. Feche o Vopel antes de continuar."
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Escolha a pasta do Vopel (onde está o Vopel.exe). O ZeluPet é instalado ao lado dele."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE ConferirPasta
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "O ZeluPet foi instalado em $INSTDIR.$\r$\n$\r$\nO Vopel abre as ferramentas sozinho; as contas à pagar e o apoio também estão no menu Iniciar, na pasta Vopel."
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Function .onInit
  SetShellVarContext all
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

; A folder without the pet is most likely a slip: ask before going on.
Function ConferirPasta
  ${IfNot} ${FileExists} "$INSTDIR\Vopel.exe"
    MessageBox MB_YESNO|MB_ICONQUESTION "Não achei o Vopel.exe em $INSTDIR.$\r$\n$\r$\nInstalar o ZeluPet nesta pasta mesmo assim?" IDYES +2
    Abort
  ${EndIf}
FunctionEnd

Section
  !include "${LISTAS}/instalar.nsh"
  SetOutPath "$INSTDIR"
  File "${LISTAS}/versao.ini"
  WriteUninstaller "$INSTDIR\${DESINSTALADOR}"

  ; The shortcuts start in the program's folder.
  CreateDirectory "${MENU}"
  CreateShortcut "${MENU}\Contas à Pagar.lnk" "$INSTDIR\ZeluPet.exe" "--contas" "$INSTDIR\ZeluPet.ico" 0 \
    SW_SHOWNORMAL "" "Contas do mês, vencimentos e relatório; o pet do Vopel fica sabendo do que vence"
  CreateShortcut "${MENU}\Apoie o Vopel.lnk" "$INSTDIR\ZeluPet.exe" "--apoie" "$INSTDIR\ZeluPet.ico" 0 \
    SW_SHOWNORMAL "" "Mostra o QR code do Pix para apoiar o Vopel"

  WriteRegStr HKLM "${CHAVE}" "DisplayName" "ZeluPet"
  WriteRegStr HKLM "${CHAVE}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKLM "${CHAVE}" "Publisher" "Equipe ZeluPet"
  WriteRegStr HKLM "${CHAVE}" "DisplayIcon" "$INSTDIR\ZeluPet.ico"
  WriteRegStr HKLM "${CHAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CHAVE}" "UninstallString" '"$INSTDIR\${DESINSTALADOR}"'
  WriteRegStr HKLM "${CHAVE}" "QuietUninstallString" '"$INSTDIR\${DESINSTALADOR}" /S'
  WriteRegDWORD HKLM "${CHAVE}" "NoModify" 1
  WriteRegDWORD HKLM "${CHAVE}" "NoRepair" 1
  !include "${LISTAS}/tamanho.nsh"
SectionEnd

Section "Uninstall"
  !include "${LISTAS}/remover.nsh"
  Delete "$INSTDIR\versao.ini"
  Delete "$INSTDIR\${DESINSTALADOR}"
  ; Only when empty: the pet's own files keep the folder.
  RMDir "$INSTDIR"
  Delete "${MENU}\Contas à Pagar.lnk"
  Delete "${MENU}\Apoie o Vopel.lnk"
  RMDir "${MENU}"
  DeleteRegKey HKLM "${CHAVE}"
SectionEnd
