; Uninstaller: .rpt files no longer open in kvrprog, unless another program has taken them since.
ReadRegStr $0 SHCTX "Software\Classes\.rpt" ""
StrCmp $0 "KVR.RepeaterConfiguration" 0 +2
  DeleteRegKey SHCTX "Software\Classes\.rpt"
DeleteRegKey SHCTX "Software\Classes\KVR.RepeaterConfiguration"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
