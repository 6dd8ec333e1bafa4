; The installer's choice to put the install folder on the machine's PATH, so
; kvrtool runs from any command prompt, and the uninstaller taking exactly that
; entry away again.
;
; On by default; the components page can untick it, and a silent install takes
; /PATH=0 or /PATH=1. The installer's strings hold NSIS_MAX_STRLEN characters:
; a PATH longer than that cannot be read whole, and writing back what was read
; would cut it short, so such a PATH is left as it is and the installer says so.
; The entry added is recorded, and only a recorded entry is removed.

!include LogicLib.nsh
!include FileFunc.nsh

!define KVR_ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
!define KVR_PATH_RECORD_KEY "Software\KVR Repeater Programmer"
!define KVR_PATH_RECORD_VALUE "PathEntry"
; The most characters of the PATH and the folder together, with room for the
; ";" between them and the terminating null.
!define /math KVR_PATH_ROOM ${NSIS_MAX_STRLEN} - 2

Section "Add to the PATH" KvrPathSection
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${KvrPathSection} "Adds the install folder to the system PATH, so kvrtool runs from any command prompt. The uninstaller takes it away again."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

!macro KVR_PATH_FUNCTIONS UN

; Reads the machine's PATH into $R0 and its registry type (1 REG_SZ, 2
; REG_EXPAND_SZ) into $R6. $R9 is empty when it was read whole, else why not.
Function ${UN}KvrReadMachinePath
  StrCpy $R0 ""
  StrCpy $R9 ""
  ; KEY_QUERY_VALUE | KEY_WOW64_64KEY: the size first, without reading.
  System::Call 'advapi32::RegOpenKeyExW(p 0x80000002, w "${KVR_ENVIRONMENT_KEY}", i 0, i 0x101, *p .R8) i .R7'
  ${If} $R7 != 0
    StrCpy $R9 "the PATH could not be read"
    Return
  ${EndIf}
  System::Call 'advapi32::RegQueryValueExW(p R8, w "Path", p 0, *i .R6, p 0, *i .R5) i .R7'
  System::Call 'advapi32::RegCloseKey(p R8)'
  ${If} $R7 != 0
  ${OrIf} $R6 < 1
  ${OrIf} $R6 > 2
    StrCpy $R9 "the PATH could not be read"
    Return
  ${EndIf}
  ; Bytes to characters, the terminating null included.
  IntOp $R5 $R5 / 2
  ${If} $R5 >= ${NSIS_MAX_STRLEN}
    StrCpy $R9 "the PATH is longer than this installer can change safely ($R5 characters)"
    Return
  ${EndIf}
  ClearErrors
  ReadRegStr $R0 HKLM "${KVR_ENVIRONMENT_KEY}" "Path"
  ${If} ${Errors}
    StrCpy $R9 "the PATH could not be read"
  ${EndIf}
FunctionEnd

; Gives $R2: the PATH $R0 without its first entry equal to $R1 (ignoring case)
; and one separator beside it, every other entry and separator as it was; $R3
; is 1 when there was such an entry, else 0.
Function ${UN}KvrWithoutPathEntry
  StrCpy $R2 ""
  StrCpy $R3 0
  StrCpy $R4 $R0
  StrCpy $R7 0
  ${Do}
    ; The next entry: up to the next ";" or the end.
    StrCpy $R6 0
    ${Do}
      StrCpy $R8 $R4 1 $R6
      ${If} $R8 == ""
      ${OrIf} $R8 == ";"
        ${ExitDo}
      ${EndIf}
      IntOp $R6 $R6 + 1
    ${Loop}
    StrCpy $R5 $R4 $R6
    ${If} $R3 == 0
    ${AndIf} $R5 == $R1
      StrCpy $R3 1
    ${Else}
      ${If} $R7 != 0
        StrCpy $R2 "$R2;"
      ${EndIf}
      StrCpy $R2 "$R2$R5"
      StrCpy $R7 1
    ${EndIf}
    ${If} $R8 == ""
      ${ExitDo}
    ${EndIf}
    IntOp $R6 $R6 + 1
    StrCpy $R4 $R4 "" $R6
  ${Loop}
FunctionEnd

; Writes $R2 as the machine's PATH, of type $R6, and tells the running programs.
Function ${UN}KvrWriteMachinePath
  ${If} $R6 == 1
    WriteRegStr HKLM "${KVR_ENVIRONMENT_KEY}" "Path" $R2
  ${Else}
    WriteRegExpandStr HKLM "${KVR_ENVIRONMENT_KEY}" "Path" $R2
  ${EndIf}
  ; WM_SETTINGCHANGE to every top-level window, so new command prompts see it.
  SendMessage 0xFFFF 0x1A 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd

!macroend

!insertmacro KVR_PATH_FUNCTIONS ""
!insertmacro KVR_PATH_FUNCTIONS "un."

!macro KVR_SAVE_REGISTERS
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Push $R9
!macroend

!macro KVR_RESTORE_REGISTERS
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
!macroend

; After the files are installed: adds $INSTDIR to the PATH when chosen (the
; components page, or /PATH=0|1 on the command line, which wins).
Function KvrAddToPathIfChosen
  !insertmacro KVR_SAVE_REGISTERS
  SectionGetFlags ${KvrPathSection} $R1
  IntOp $R1 $R1 & ${SF_SELECTED}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PATH=" $R2
  ${IfNot} ${Errors}
    ${If} $R2 == "0"
      StrCpy $R1 0
    ${ElseIf} $R2 == "1"
      StrCpy $R1 1
    ${EndIf}
  ${EndIf}
  ${If} $R1 == 1
    Call KvrReadMachinePath
    ${If} $R9 != ""
      DetailPrint "PATH left as it is: $R9."
      MessageBox MB_OK|MB_ICONEXCLAMATION "The install folder was not added to the PATH: $R9.$\r$\n$\r$\nThe PATH is left as it was. Add $INSTDIR to it yourself to run kvrtool from any folder." /SD IDOK
    ${Else}
      StrCpy $R1 $INSTDIR
      Call KvrWithoutPathEntry
      StrLen $R4 $R0
      StrLen $R5 $INSTDIR
      IntOp $R4 $R4 + $R5
      ${If} $R3 == 1
        DetailPrint "$INSTDIR is on the PATH already."
      ${ElseIf} $R4 > ${KVR_PATH_ROOM}
        DetailPrint "PATH left as it is: it would grow longer than this installer can write."
        MessageBox MB_OK|MB_ICONEXCLAMATION "The install folder was not added to the PATH: the PATH would grow longer than this installer can write safely.$\r$\n$\r$\nThe PATH is left as it was. Add $INSTDIR to it yourself to run kvrtool from any folder." /SD IDOK
      ${Else}
        ${If} $R0 == ""
          StrCpy $R2 $INSTDIR
        ${Else}
          StrCpy $R2 "$R0;$INSTDIR"
        ${EndIf}
        Call KvrWriteMachinePath
        WriteRegStr HKLM "${KVR_PATH_RECORD_KEY}" "${KVR_PATH_RECORD_VALUE}" $INSTDIR
        DetailPrint "Added $INSTDIR to the PATH."
      ${EndIf}
    ${EndIf}
  ${EndIf}
  !insertmacro KVR_RESTORE_REGISTERS
FunctionEnd

; Before the files are removed: takes the entry the installer added away, and
; nothing else.
Function un.KvrRemoveFromPath
  !insertmacro KVR_SAVE_REGISTERS
  ClearErrors
  ReadRegStr $R1 HKLM "${KVR_PATH_RECORD_KEY}" "${KVR_PATH_RECORD_VALUE}"
  ${IfNot} ${Errors}
  ${AndIf} $R1 != ""
    Call un.KvrReadMachinePath
    ${If} $R9 != ""
      DetailPrint "PATH left as it is: $R9."
      MessageBox MB_OK|MB_ICONEXCLAMATION "$R1 was not taken off the PATH: $R9.$\r$\n$\r$\nRemove it from the PATH yourself." /SD IDOK
    ${Else}
      Call un.KvrWithoutPathEntry
      ${If} $R3 == 1
        Call un.KvrWriteMachinePath
        DetailPrint "Removed $R1 from the PATH."
      ${EndIf}
    ${EndIf}
    DeleteRegValue HKLM "${KVR_PATH_RECORD_KEY}" "${KVR_PATH_RECORD_VALUE}"
    DeleteRegKey /ifempty HKLM "${KVR_PATH_RECORD_KEY}"
  ${EndIf}
  !insertmacro KVR_RESTORE_REGISTERS
FunctionEnd
