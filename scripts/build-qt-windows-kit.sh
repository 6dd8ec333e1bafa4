#!/usr/bin/env bash
# Builds qt-6.4.2-mingw-w64-static.tar.xz: static Qt 6.4.2 (Core, Gui, Widgets, Windows
# platform and style plugins, SerialPort) for x86_64-w64-mingw32, on Debian 12.
# About an hour on 2 cores, as root (it adds Debian's source list and installs packages).
#   Usage: scripts/build-qt-windows-kit.sh WORKDIR QTSERIALPORT-6.4.2-SOURCE-DIR
# Then: KVR_QT_WINDOWS=WORKDIR/qt-6.4.2-mingw-w64-static scripts/build-windows.sh
#   qtbase comes from Debian's own source package (same version as the host's Qt tools);
#   qtserialport from its public v6.4.2 tag (Debian's source of it is not always served).
set -euo pipefail
[[ $# -eq 2 ]] || { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
work=$(readlink -f "$1"); sp=$(readlink -f "$2")
mkdir -p "$work" && cd "$work"
apt-get install -y -qq g++-mingw-w64-x86-64-posix ninja-build qt6-base-dev qt6-base-dev-tools >/dev/null
if [ ! -d qtbase-everywhere-src-6.4.2 ]; then
  echo 'Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' > /etc/apt/sources.list.d/kvr-kit-src.sources
  apt-get update -qq && apt-get source --download-only qt6-base=6.4.2+dfsg-10
  tar xf qt6-base_6.4.2+dfsg.orig.tar.xz
  # Debian's source drops the Wintab header: build the Windows plugins without Wintab tablets.
  w=qtbase-everywhere-src-6.4.2/src/plugins/platforms
  sed -i '11s|^#  include "qwindowstabletsupport.h"|// no Wintab header in this source|' $w/windows/qwindowspointerhandler.cpp
  sed -i 's/#if QT_CONFIG(tabletevent)/#if 0 \/\/ no Wintab header in this source/' $w/windows/qwindowscontext.cpp
  sed -i 's/CONDITION QT_FEATURE_tabletevent$/CONDITION QT_FEATURE_tabletevent AND FALSE/' $w/windows/CMakeLists.txt $w/direct2d/CMakeLists.txt
fi
kit="$work/qt-6.4.2-mingw-w64-static"
cat > "$work/mingw-w64-x86_64.cmake" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
mkdir -p build-qtbase && cd build-qtbase
../qtbase-everywhere-src-6.4.2/configure -prefix "$kit" -static -release -no-opengl \
  -nomake tests -nomake examples -no-dbus -no-icu -no-glib -qt-zlib -qt-libpng -no-libjpeg \
  -no-feature-sql -no-feature-network \
  -no-feature-concurrent -no-feature-xml -qt-freetype -qt-harfbuzz -qt-pcre -qt-host-path /usr \
  -- -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64-x86_64.cmake" -G Ninja \
     -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
ninja -j"$(nproc)" && cmake --install .
cd "$work" && mkdir -p build-serialport && cd build-serialport
"$kit/bin/qt-configure-module" "$sp" && ninja -j"$(nproc)" && cmake --install .
# make the kit relocatable: carry the toolchain file inside it
cp "$work/mingw-w64-x86_64.cmake" "$kit/"
sed -i "s|set(__qt_initially_configured_toolchain_file \".*\")|set(__qt_initially_configured_toolchain_file \"\${CMAKE_CURRENT_LIST_DIR}/../../../mingw-w64-x86_64.cmake\")|" \
  "$kit/lib/cmake/Qt6/qt.toolchain.cmake"
tar -C "$work" -cf - qt-6.4.2-mingw-w64-static | xz -T0 -6 > "$work/qt-6.4.2-mingw-w64-static.tar.xz"
echo "$work/qt-6.4.2-mingw-w64-static.tar.xz"
