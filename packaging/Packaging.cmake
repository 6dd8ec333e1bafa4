# Installation of the two programs with the desktop entry, icons and file type,
# and a Debian package of all of it (cpack -G DEB); on Windows a zip and an
# installer instead (windows/WindowsPackaging.cmake).
include(GNUInstallDirs)

set(KVR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

if(WIN32)
  # Installed by windows/WindowsPackaging.cmake.
elseif(TARGET kvrprog)
  install(TARGETS kvrprog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${KVR_PACKAGING_DIR}/kvrprog.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${KVR_PACKAGING_DIR}/kvrprog-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME kvrprog.xml)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${KVR_PACKAGING_DIR}/kvrprog-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kvrprog.png)
  endforeach()
endif()
if(TARGET kvrtool AND NOT WIN32)
  install(TARGETS kvrtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvr-repeater-programmer)
set(CPACK_PACKAGE_VENDOR "${KVR_VENDOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programming software for KVR radio repeaters")
set(CPACK_PACKAGE_DESCRIPTION
    "kvrprog edits KVR repeater configurations (.rpt files), exports them as text or CSV and reads \
or programs repeaters over an RS-232 line; kvrtool does the same from the command line.")
set(CPACK_PACKAGE_CONTACT "KVR Repeater Rodedudeve maintainers <maintainers@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  include(${KVR_PACKAGING_DIR}/windows/WindowsPackaging.cmake)
endif()
include(CPack)
