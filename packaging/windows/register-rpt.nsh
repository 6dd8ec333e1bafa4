; Installer: .rpt files open in kvrprog, for every user of the machine (SHCTX is
; HKLM under the installer's all-users context).
WriteRegStr SHCTX "Software\Classes\.rpt" "" "KVR.RepeaterConfiguration"
WriteRegStr SHCTX "Software\Classes\KVR.RepeaterConfiguration" "" "KVR repeater configuration"
WriteRegStr SHCTX "Software\Classes\KVR.RepeaterConfiguration\DefaultIcon" "" "$INSTDIR\kvrprog.exe,0"
WriteRegStr SHCTX "Software\Classes\KVR.RepeaterConfiguration\shell\open\command" "" '"$INSTDIR\kvrprog.exe" "%1"'
; Tell Explorer the associations changed (SHCNE_ASSOCCHANGED).
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
