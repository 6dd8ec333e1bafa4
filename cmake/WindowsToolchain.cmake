# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (POSIX threads) and a
# static Qt 6 kit for that target. The kit's folder comes from -DKVR_QT_WINDOWS=...
# or the environment variable of that name; scripts/build-windows.sh finds or
# unpacks one and passes it. Qt's own host tools (moc, rcc, uic) of the same
# version come from QT_HOST_PATH, the machine's Qt by default.
if(NOT KVR_QT_WINDOWS AND DEFINED ENV{KVR_QT_WINDOWS})
  set(KVR_QT_WINDOWS "$ENV{KVR_QT_WINDOWS}")
endif()
if(NOT KVR_QT_WINDOWS OR NOT EXISTS "${KVR_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
  message(FATAL_ERROR "KVR_QT_WINDOWS must name a static Qt 6 kit for x86_64-w64-mingw32 "
                      "(a folder with lib/cmake/Qt6/qt.toolchain.cmake); scripts/build-windows.sh finds one.")
endif()
set(KVR_QT_WINDOWS "${KVR_QT_WINDOWS}" CACHE PATH "Static Qt 6 kit for x86_64-w64-mingw32")
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Qt host tools of the kit's version")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KVR_QT_WINDOWS QT_HOST_PATH)

# The kit's toolchain file chain-loads its MinGW-w64 compiler settings.
include("${KVR_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")

# Self-contained executables: the C and C++ runtimes and winpthreads linked in,
# so a program needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
