# Cross build for Windows x86_64 with Debian's MinGW-w64 (posix threads, which
# std::thread and Qt need). ZELU_WINDOWS_DEPS is the folder scripts/windows-deps
# filled (Qt, ICU, GoogleTest, nlohmann json, zlib, libzip, libcurl), and
# ZELU_WINDOWS_PARTES the folders of the current versions in it (the script
# prints them); they are appended to the root path so that find_package sees
# those and never the Linux ones.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZELU_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELU_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELU_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELU_MINGW}-windres)
set(CMAKE_AR ${ZELU_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZELU_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT ZELU_WINDOWS_DEPS AND DEFINED ENV{ZELU_WINDOWS_DEPS})
  set(ZELU_WINDOWS_DEPS "$ENV{ZELU_WINDOWS_DEPS}")
endif()
# Try-compile projects see this file again; pass the folders on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELU_WINDOWS_DEPS ZELU_WINDOWS_PARTES)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZELU_MINGW})
if(NOT ZELU_WINDOWS_PARTES)
  set(ZELU_WINDOWS_PARTES qt icu gtest json)
endif()
if(ZELU_WINDOWS_DEPS)
  foreach(parte ${ZELU_WINDOWS_PARTES})
    list(APPEND CMAKE_FIND_ROOT_PATH ${ZELU_WINDOWS_DEPS}/${parte})
  endforeach()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's own build and every consumer take the host tools (moc, rcc, uic) from
# Debian's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
