# Installation of the two programs with the desktop entry, AppStream metadata,
# icons, file type, manual pages, the user guide and bash completion, and a Debian package of
# all of it (cpack -G DEB; scripts/check-deb.sh checks it with lintian); on
# Windows a zip and an installer instead (windows/WindowsPackaging.cmake).
include(GNUInstallDirs)

set(KVR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
# The AppStream id; the desktop entry keeps the name kvrprog.desktop, which the
# program gives Qt as its desktop file name.
set(KVR_APPSTREAM_ID org.kvrrepeater.kvrprog)
set(KVR_PACKAGING_BINARY_DIR ${PROJECT_BINARY_DIR}/packaging)
# Folders made by the install are at most 0755, so a group-writable umask does not
# reach them (lintian wants 0755; check-deb.sh builds under umask 022).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The package's maintainer, in its control file and its changelog. The project
# has no public address yet, so lintian reports this one (lintian-expected).
set(KVR_DEB_MAINTAINER "KVR Repeater Rodedudeve maintainers <maintainers@localhost>"
    CACHE STRING "Maintainer of the Debian package: name <address>")

# kvr_gzip_file(source output): output is source compressed as Debian wants it,
# gzip -9n (no name or time inside, so the same source gives the same bytes).
set(KVR_GZIPPED_FILES)
function(kvr_gzip_file source output)
  get_filename_component(plain ${output} NAME_WLE)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${plain}
    COMMAND gzip -9nf ${folder}/${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${plain}"
    VERBATIM)
  set(KVR_GZIPPED_FILES ${KVR_GZIPPED_FILES} ${output} PARENT_SCOPE)
endfunction()

# kvr_man_page(name): packaging/man/name.1.in with the version filled in,
# compressed and installed in section 1.
function(kvr_man_page name)
  set(page ${KVR_PACKAGING_BINARY_DIR}/man/${name}.1)
  configure_file(${KVR_PACKAGING_DIR}/man/${name}.1.in ${page} @ONLY)
  kvr_gzip_file(${page} ${KVR_PACKAGING_BINARY_DIR}/man/gz/${name}.1.gz)
  install(FILES ${KVR_PACKAGING_BINARY_DIR}/man/gz/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(KVR_GZIPPED_FILES ${KVR_GZIPPED_FILES} PARENT_SCOPE)
endfunction()

if(WIN32)
  # Installed by windows/WindowsPackaging.cmake.
else()
  if(TARGET kvrprog)
    install(TARGETS kvrprog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${KVR_PACKAGING_DIR}/kvrprog.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${KVR_PACKAGING_DIR}/${KVR_APPSTREAM_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${KVR_PACKAGING_DIR}/kvrprog-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME kvrprog.xml)
    foreach(size 16 32 48 64 128 256)
      install(FILES ${KVR_PACKAGING_DIR}/kvrprog-${size}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kvrprog.png)
    endforeach()
    kvr_man_page(kvrprog)
    # The user guide that kvrprog shows under Help, for reading in a web browser too.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide
            FILES_MATCHING PATTERN "*.html")
  endif()
  if(TARGET kvrtool)
    install(TARGETS kvrtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${KVR_PACKAGING_DIR}/completion/kvrtool
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
    kvr_man_page(kvrtool)
  endif()
  # The package is native (its version has no Debian revision), so its Debian
  # changelog is changelog.gz.
  configure_file(${KVR_PACKAGING_DIR}/debian/changelog.in ${KVR_PACKAGING_BINARY_DIR}/doc/changelog @ONLY)
  kvr_gzip_file(${KVR_PACKAGING_BINARY_DIR}/doc/changelog ${KVR_PACKAGING_BINARY_DIR}/doc/gz/changelog.gz)
  install(FILES ${KVR_PACKAGING_DIR}/debian/copyright ${KVR_PACKAGING_BINARY_DIR}/doc/gz/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  add_custom_target(kvr_packaging_files ALL DEPENDS ${KVR_GZIPPED_FILES})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvr-repeater-programmer)
set(CPACK_PACKAGE_VENDOR "${KVR_VENDOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programming software for KVR radio repeaters")
# Lines of the extended description stay under 80 characters, as Debian's policy asks.
set(CPACK_PACKAGE_DESCRIPTION
    "kvrprog edits KVR repeater configurations (.rpt files), exports them as text
or CSV and reads or programs repeaters over an RS-232 line, keeping a backup
before and verifying after every write; kvrtool does the same from the command
line and simulates a repeater for trying it without hardware.")
set(CPACK_PACKAGE_CONTACT "${KVR_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  include(${KVR_PACKAGING_DIR}/windows/WindowsPackaging.cmake)
endif()
include(CPack)
