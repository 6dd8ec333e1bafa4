# Windows packages: a zip with both programs, the README and the user guide, and an installer
# (NSIS) that installs them for every user under Program Files (it asks for
# administrator rights), with a Start menu entry, an uninstaller, .rpt files
# opening in kvrprog and, unless the user unticks it, its folder on the PATH.
# `cpack` in a Windows build folder makes both (scripts/build-windows.sh
# --package); scripts/test-windows.sh --installer tries them.
set(KVR_WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR})

foreach(program kvrprog kvrtool)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
# The user guide kvrprog shows under Help, beside the programs for a web browser.
if(TARGET kvrprog)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION guide FILES_MATCHING PATTERN "*.html")
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "KVR Repeater Programmer")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "KVR Repeater Programmer")
set(CPACK_PACKAGE_EXECUTABLES kvrprog "KVR Repeater Programmer")
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_PACKAGE_NAME "KVR Repeater Programmer")
set(CPACK_NSIS_DISPLAY_NAME "KVR Repeater Programmer")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${KVR_WINDOWS_DIR}/kvrprog.ico)
set(CPACK_NSIS_MUI_UNIICON ${KVR_WINDOWS_DIR}/kvrprog.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME kvrprog.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# A 64-bit installer for the 64-bit programs: it sees the 64-bit registry and
# Program Files, and it runs under a 64-bit-only Wine, where the tests try it.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# CPack's own PATH editing can cut a long PATH short: path-option.nsh puts the
# install folder on the PATH instead, so kvrtool runs from any command prompt.
# It is a choice on the components page, on by default; a silent install takes
# /PATH=0 or /PATH=1. The uninstaller takes exactly the entry it added away.
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_PAGE_COMPONENTS "!insertmacro MUI_PAGE_COMPONENTS")
set(CPACK_NSIS_COMPONENT_SECTIONS "!include \"${KVR_WINDOWS_DIR}/path-option.nsh\"")
# The values reach NSIS as written here, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "!include \"${KVR_WINDOWS_DIR}/register-rpt.nsh\"\nCall KvrAddToPathIfChosen")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "Call un.KvrRemoveFromPath\n!include \"${KVR_WINDOWS_DIR}/unregister-rpt.nsh\"")
