# What a Windows build adds to a program: the icon and the version information as
# Windows resources, and no console window for the windowed program.

set(KVR_WINDOWS_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/windows)

# kvr_windows_program(target WINDOWED|CONSOLE "description"): on Windows, links a
# resource script with the program icon and version information (the project's
# version) into target; a WINDOWED program opens no console.
function(kvr_windows_program target kind description)
  if(NOT WIN32)
    return()
  endif()
  set(KVR_RC_FILE_NAME "${target}.exe")
  set(KVR_RC_INTERNAL_NAME "${target}")
  set(KVR_RC_DESCRIPTION "${description}")
  set(KVR_RC_ICON "${KVR_WINDOWS_PACKAGING_DIR}/kvrprog.ico")
  foreach(part MAJOR MINOR PATCH)
    set(KVR_RC_VERSION_${part} ${PROJECT_VERSION_${part}})
    if(NOT KVR_RC_VERSION_${part})
      set(KVR_RC_VERSION_${part} 0)
    endif()
  endforeach()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${KVR_WINDOWS_PACKAGING_DIR}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${KVR_RC_ICON})
  if(kind STREQUAL "WINDOWED")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
endfunction()
