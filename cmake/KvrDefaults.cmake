# Compiler settings shared by every target of our own: warnings are errors,
# and the sanitizers when KVR_SANITIZE is on.
set(KVR_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                 -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Werror)

if(KVR_BUILD_FUZZ)
  # Everything in the fuzz build carries coverage for libFuzzer and both sanitizers.
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(KVR_SANITIZE ON)
endif()

if(KVR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kvr_defaults(target): our warnings on a target of ours.
function(kvr_defaults target)
  target_compile_options(${target} PRIVATE ${KVR_WARNINGS})
endfunction()

# kvr_add_subdirectories(dir...): adds each listed folder that exists, so a
# layer can be built before its neighbours are written.
macro(kvr_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
